#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "database/test_word_dao.h"
#include "entity/dye_word_pin.h"
#include "framework/app_context.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "service/train_serivce.h"
#include "support/oss_standin_suite.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "support/word_bank_standin_fixture.h"
#include "utils/compute_manager.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"

namespace {

// The same id is part of kFileKey and keys the preference that storedMark() reads, so the
// constants have to change together.
const QString kUser = QStringLiteral("123");
const QString kFileKey = QStringLiteral("zeltest/train/word_score/123_words_desktop.json");
const QString kRegister = QStringLiteral("/nuvoPay/zelTest/words/desktop/setWordsUrl.do");
const QString kTotals = QStringLiteral("/nuvoPay/zelTest/words/desktop/totalInfo.do");

// Mind the order of the trailing numbers: bankWord("花", "huā", 3, 0, 40) is wrongExtent 3, not
// collected, score 40.
TestWord bankWord(const char* word, const char* pinyin, int64_t wrongExtent, int64_t collect = 0,
                  double score = 0) {
    TestWord stored;
    stored.word = QString::fromUtf8(word);
    stored.pinyin = QString::fromUtf8(pinyin);
    stored.type = QStringLiteral("1");
    stored.score = score;
    stored.wrongExtent = wrongExtent;
    stored.collect = collect;
    return stored;
}

// The word store against the stand-in, the learner "123" signed in.
class FrequentWordSyncTest : public WordBankStandinTest {
protected:
    static FrequentWordProvider& store() {
        return globalProvider().readNotifier(frequentWordProvider);
    }
    static const FrequentWordModel& model() { return globalProvider().read(frequentWordProvider); }

    // Writes to the database without telling the store, so the tests seed before login() and let
    // the load find the rows.
    static void seedBank(std::vector<TestWord> words) {
        DBHelper::insertAll(appContext().database(), words);
    }

    // A word score file the learner left in an earlier run, registered with the service.
    static void storeRemoteFile(const QByteArray& text) {
        // This writes to the key that uploads() watches, so tests that compare upload counts take
        // their starting count after this call.
        ASSERT_TRUE(QCoro::waitFor(OssUtils::uploadJsonString(QString::fromUtf8(text), kFileKey)));
        ASSERT_TRUE(QCoro::waitFor(TrainService::setWordScoreUrl(OssUtils::publicUrl(kFileKey))));
    }
    static void registerAddress(const QString& address) {
        ASSERT_TRUE(QCoro::waitFor(TrainService::setWordScoreUrl(address)));
    }

    // Until every started coroutine is over.
    static void settle() {
        // Runs the event loop for at most ten seconds. A failed ASSERT leaves only the helper it
        // stands in, not the calling test, and needs that helper to return void.
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    }
    // The load is waited for through the count of running tasks, so the model and the bank can be
    // read as soon as this returns.
    void login() {
        store().initData();
        settle();
    }

    // The same path also serves downloads, so the method has to be looked at: PUT, GET, PUT counts
    // as 2. Each comparison adds 0 or 1.
    static qsizetype uploads() {
        qsizetype puts = 0;
        for (const QJsonValue seen : server().requests('/' + kBucket + '/' + kFileKey)) {
            puts += seen.toObject().value("method").toString() == "PUT";
        }
        return puts;
    }
    // Counts requests, not successes: a registration the service refuses is included.
    static qsizetype registrations() { return server().requests(kRegister).size(); }
    static QByteArray storedFile() { return fetchPublicObject(OssUtils::publicUrl(kFileKey)).body; }
    // The stored pending mark; none when the preference is absent.
    static std::optional<bool> storedMark() {
        // getBool() alone cannot tell a missing value from a stored one, so it is asked twice with
        // opposite defaults. A stored true answers true both times; a missing value answers false,
        // then true, and the difference gives nullopt.
        const QString key = PreferenceKeys::desktopFrequentWordSyncPending(kUser);
        const bool absentAsFalse = testPreferences().getBool(key, false);
        if (absentAsFalse == testPreferences().getBool(key, true)) {
            return absentAsFalse;
        }
        return std::nullopt;
    }
    // The address the service names for the learner's word score file.
    static QString registeredAddress() {
        // A failed request and a reply without the key both end in an empty string.
        const std::optional<JsonValue> totals = QCoro::waitFor(TrainService::getFrequentWord());
        return totals ? QString::fromStdString(totals->json().value("wordsScoreUrl", ""))
                      : QString();
    }
    // Asks for an upload while a pass runs: the request only queues a follow-up.
    static void requestDuringThePass() {
        // A QCoro task runs at once up to its first wait. Being ready here means the request
        // returned without waiting on the network; with no pass running it would start one and the
        // check would fail.
        QCoro::Task<void> request = store().uploadLocalTrainWordsToOnline();
        ASSERT_TRUE(request.isReady());
    }
    // The row has to exist, as the first match is taken unchecked. The DAO wants pinyin before
    // word, the reverse of this helper.
    static TestWord stored(const char* word, const char* pinyin) {
        return TestWordDao(appContext().database())
            .getTestWords(QString::fromUtf8(pinyin), QString::fromUtf8(word))
            .at(0);
    }
    // Counts rows, not distinct words: two listed readings of one word give 2.
    static qsizetype frequentWordsNamed(const char* word) {
        return std::count_if(
            model().testWords.begin(), model().testWords.end(),
            [word](const TestWord& listed) { return listed.word == QString::fromUtf8(word); });
    }
    // A reading of the word, as the training's evaluation hands it to the bank.
    static void readWrong(const char* word, const char* pinyin) {
        // A mark with these values leaves the row with wrongExtent 2, which the test using it
        // expects. The write goes past the store, so updateTrainWords() has to follow.
        DyeWordPin mark;
        mark.word = QString::fromUtf8(word);
        mark.pinyin = QString::fromUtf8(pinyin);
        mark.pinDye = QStringLiteral("200");
        mark.score = 30;
        ASSERT_TRUE(TestWordDao(appContext().database()).updateScore(mark));
    }
};

TEST_F(FrequentWordSyncTest, LoginMergesTheFileThenOneChangeUploadsTheBankOnce) {
    // 风 starts at 4 and is missing from the file, so only a reset during the merge can bring it to
    // 0. 花 and 草 start at 0 and can get their progress only from the file.
    seedBank({bankWord("花", "huā", 0), bankWord("草", "cǎo", 0), bankWord("风", "fēng", 4)});
    storeRemoteFile(R"([{"w":"花","p":"huā","s":55.5,"we":2,"c":0},)"
                    R"({"w":"草","p":"cǎo","s":80,"we":0,"c":1}])");
    const qsizetype uploadsBefore = uploads();
    const qsizetype registrationsBefore = registrations();

    login();
    EXPECT_FALSE(model().loadError);
    EXPECT_EQ(stored("花", "huā").wrongExtent, 2);
    EXPECT_EQ(stored("花", "huā").score, 55.5);
    EXPECT_EQ(stored("草", "cǎo").collect, 1);
    EXPECT_EQ(stored("风", "fēng").wrongExtent, 0) << "a word absent from the file has no progress";
    // 花 alone has a wrongExtent above 0; 草 is collected and therefore counts in the other list.
    ASSERT_EQ(model().testWords.size(), 1u);
    EXPECT_EQ(model().collectAll.size(), 1u);
    EXPECT_EQ(uploads(), uploadsBefore) << "the merge itself uploads nothing";

    TestWord changed = bankWord("花", "huā", 3, 0, 40);
    QCoro::waitFor(store().updateTrainWords({changed}));
    settle();

    EXPECT_EQ(uploads(), uploadsBefore + 1);
    EXPECT_EQ(registrations(), registrationsBefore + 1);
    // Compared byte for byte, so key order, spacing and number form are all fixed: a score of 40
    // is written 40.0. 风 has neither wrongExtent nor collect and is left out, although the bank
    // still holds it.
    EXPECT_EQ(storedFile(), QByteArray(R"([{"w":"花","p":"huā","s":40.0,"we":3,"c":0},)"
                                       R"({"w":"草","p":"cǎo","s":80.0,"we":0,"c":1}])"));
    EXPECT_EQ(registeredAddress(), OssUtils::publicUrl(kFileKey));
    EXPECT_FALSE(store().localTrainWordsChanged());
    EXPECT_EQ(storedMark(), std::nullopt) << "the mark is removed, never written false";
}

// The stand-in starts the learner with a file of its own: 日 frequently wrong, 星 collected.
TEST_F(FrequentWordSyncTest, TheStandInKeepsTheWrongWordsTheLearnerChangesForTheNextLogin) {
    // Both words start at zero in the new bank, so progress seen after a login must have come from
    // the server.
    const auto freshBank = [] {
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        seedBank({bankWord("日", "rì", 0), bankWord("星", "xīng", 0)});
    };
    const auto words = [] {
        QStringList listed;
        for (const TestWord& word : model().testWords) {
            listed << word.word;
        }
        return listed;
    };
    freshBank();
    login();
    EXPECT_EQ(words(), QStringList{QStringLiteral("日")});
    EXPECT_EQ(stored("星", "xīng").collect, 1);

    // 日 read right leaves the list, 星 read wrong joins it.
    QCoro::waitFor(
        store().updateTrainWords({bankWord("日", "rì", 0), bankWord("星", "xīng", 3, 1, 40)}));
    settle();
    // The next login reads whichever file the service names, so the registered address matters as
    // much as the upload.
    EXPECT_EQ(registeredAddress(), OssUtils::publicUrl(kFileKey));

    // The bank is rebuilt below but the server is not reset, so the uploaded file is what links
    // the two logins.
    store().clear();
    settle();
    freshBank();
    login();
    EXPECT_FALSE(model().loadError);
    EXPECT_EQ(words(), QStringList{QStringLiteral("星")});
    EXPECT_EQ(stored("日", "rì").wrongExtent, 0);
    EXPECT_EQ(stored("星", "xīng").collect, 1);
}

// The word list names 一样 yī yàng; read in a sentence it is yí yàng, a row of its own that
// only the word score file carries into the next run's bank.
TEST_F(FrequentWordSyncTest, AWrongReadingTheWordListLacksIsStillWrongAfterTheNextLogin) {
    const auto freshBank = [] {
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        seedBank(
            {bankWord("一样", "yī,yàng", 0), bankWord("日", "rì", 0), bankWord("星", "xīng", 0)});
    };
    freshBank();
    login();
    readWrong("一样", "yí,yàng");
    // readWrong() has already changed the bank, so the list of changes is empty. The call is still
    // needed: it brings the new row into the model and up to the server.
    QCoro::waitFor(store().updateTrainWords({}));
    settle();
    const qsizetype before = model().testWords.size();
    ASSERT_EQ(frequentWordsNamed("一样"), 1);

    store().clear();
    settle();
    freshBank();
    login();
    EXPECT_FALSE(model().loadError);
    EXPECT_EQ(model().testWords.size(), before);
    // The two readings have to stay apart. A merge that matched by word alone would give the word
    // list's reading the same wrongExtent.
    EXPECT_EQ(stored("一样", "yí,yàng").wrongExtent, 2);
    EXPECT_EQ(stored("一样", "yī,yàng").wrongExtent, 0);
}

// A word without pinyin in the file stands for every row of the word and adds none.
TEST_F(FrequentWordSyncTest, AFileWordWithoutPinyinChangesTheWordsRowsAndAddsNone) {
    // Both readings of 花 must take the 3 from the one entry, while 草 has no row in the bank and
    // gives no pinyin to make one from.
    seedBank({bankWord("花", "huā", 0), bankWord("花", "huà", 0)});
    storeRemoteFile(R"([{"w":"花","p":"","s":20,"we":3,"c":0},)"
                    R"({"w":"草","p":"","s":20,"we":3,"c":0}])");
    login();
    EXPECT_EQ(stored("花", "huā").wrongExtent, 3);
    EXPECT_EQ(stored("花", "huà").wrongExtent, 3);
    EXPECT_EQ(frequentWordsNamed("花"), 2);
    EXPECT_EQ(frequentWordsNamed("草"), 0);
}

TEST_F(FrequentWordSyncTest, RequestsDuringAPassAskForOneFollowUpThatCarriesTheirChanges) {
    seedBank({bankWord("花", "huā", 0), bankWord("草", "cǎo", 0)});
    storeRemoteFile("[]");  // the stand-in's own file would add its words to the bank
    login();
    // Written past the store, so no pass starts here and the passes counted below are those the
    // test asks for.
    TestWordDao(appContext().database()).updateTestWords({bankWord("花", "huā", 1)});
    const qsizetype before = uploads();

    // The first pass waits on the network meanwhile.
    QCoro::Task<void> first = store().uploadLocalTrainWordsToOnline();
    // 草 changes while the first pass is suspended, so the follow-up has to read the bank again for
    // the last file to hold both words.
    TestWordDao(appContext().database()).updateTestWords({bankWord("草", "cǎo", 0, 1)});
    for (int request = 0; request < 3; ++request) {
        requestDuringThePass();
    }
    // No settle() is needed before the checks: the follow-up runs inside the first task, so
    // waiting for that task covers both uploads.
    QCoro::waitFor(std::move(first));

    EXPECT_EQ(uploads(), before + 2) << "three requests, one follow-up";
    // 草 is written with we 0 because being collected is reason enough to keep a word.
    EXPECT_EQ(storedFile(), QByteArray(R"([{"w":"花","p":"huā","s":0.0,"we":1,"c":0},)"
                                       R"({"w":"草","p":"cǎo","s":0.0,"we":0,"c":1}])"));
    EXPECT_FALSE(store().localTrainWordsChanged()) << "the follow-up covered every change";
    EXPECT_EQ(storedMark(), std::nullopt);
}

TEST_F(FrequentWordSyncTest, AFailedPassKeepsTheMarkAndDropsTheFollowUp) {
    struct Case {
        const char* name;
        std::vector<QByteArray> registrationReplies;
        // Holds for uploads and registrations alike: a refused registration does not undo the
        // upload of the same pass. With replies 200 then 500 both passes run, giving 2; with 500
        // first the queued follow-up is dropped, giving 1.
        qsizetype passes;
    };
    const Case cases[] = {
        {"the first registration refused", {R"({"code":500,"msg":"busy"})"}, 1},
        // The first pass covered the bank before the change came in; the follow-up that should
        // carry it fails.
        {"the follow-up refused", {R"({"code":200})", R"({"code":500,"msg":"busy"})"}, 2},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(server().reset());
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        seedBank({bankWord("花", "huā", 1)});
        login();
        for (const QByteArray& reply : c.registrationReplies) {
            // Queued after login() so that the replies meet the registrations of the passes below,
            // in this order.
            ASSERT_TRUE(server().script(StandinServer::Script(kRegister).body(reply)));
        }

        QCoro::Task<void> first = store().uploadLocalTrainWordsToOnline();
        requestDuringThePass();
        QCoro::waitFor(std::move(first));

        // No starting count is subtracted, because reset() emptied the request log and the login
        // must not upload anything either.
        EXPECT_EQ(uploads(), c.passes) << c.name;
        EXPECT_EQ(registrations(), c.passes) << c.name;
        EXPECT_TRUE(store().localTrainWordsChanged()) << c.name;
        EXPECT_EQ(storedMark(), std::optional(true)) << c.name;
    }
}

TEST_F(FrequentWordSyncTest, TheLoadDecidesBetweenTheFileAndTheBankByThePendingMark) {
    // The values differ in what happens after marking. thisRun marks through the store and keeps
    // the database; earlierRun marks and then rebuilds the database; earlierProcess sets only the
    // preference, so the store's memory knows of no mark.
    enum class Mark { none, thisRun, earlierRun, earlierProcess };
    struct Case {
        const char* name;
        bool remoteFile;
        Mark mark;
        int64_t wrongExtentAfter;
        qsizetype uploadsAfter;
    };
    // The bank holds 花 with wrongExtent 1 (0 once rebuilt); the file holds it with 2.
    const Case cases[] = {
        {"no file, no mark: progress reset", false, Mark::none, 0, 0},
        {"no file, marked: the bank is uploaded", false, Mark::thisRun, 1, 1},
        {"a file, marked: the bank wins", true, Mark::thisRun, 1, 1},
        {"a file, no mark: the file wins", true, Mark::none, 2, 0},
        {"a file, a mark of an earlier run: the file wins", true, Mark::earlierRun, 2, 0},
        {"a file, a mark of an earlier process: the file wins", true, Mark::earlierProcess, 2, 0},
        {"no file, a mark of an earlier run: nothing uploaded", false, Mark::earlierRun, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(server().reset());
        // Settling before startFresh() keeps a coroutine left from the previous case from working
        // on the new database.
        store().clear();
        settle();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        if (c.remoteFile) {
            storeRemoteFile(R"([{"w":"花","p":"huā","s":55.5,"we":2,"c":0}])");
        }
        const qsizetype uploadsBefore = uploads();
        if (c.mark == Mark::thisRun || c.mark == Mark::earlierRun) {
            QCoro::waitFor(store().markLocalTrainWordsChanged());
        }
        if (c.mark == Mark::earlierProcess) {
            testPreferences().putBool(PreferenceKeys::desktopFrequentWordSyncPending(kUser), true);
        }
        const bool rebuilt = c.mark == Mark::earlierRun || c.mark == Mark::earlierProcess;
        if (c.mark == Mark::earlierRun) {
            // Rebuilding after the mark was made is what makes it an old one. The row is seeded
            // later still, since this call would remove it.
            ASSERT_TRUE(AppDatabase::instance().startFresh());
        }
        seedBank({bankWord("花", "huā", rebuilt ? 0 : 1)});

        login();

        EXPECT_FALSE(model().loadError) << c.name;
        EXPECT_TRUE(model().isDataLoaded) << c.name;
        EXPECT_EQ(stored("花", "huā").wrongExtent, c.wrongExtentAfter) << c.name;
        EXPECT_EQ(frequentWordsNamed("花"), c.wrongExtentAfter > 0 ? 1 : 0) << c.name;
        EXPECT_EQ(uploads() - uploadsBefore, c.uploadsAfter) << c.name;
        // The mark goes in each case, whether its change was uploaded or given up.
        EXPECT_EQ(storedMark(), std::nullopt) << c.name;
        // Where the file won, loading must leave it exactly as it was stored.
        if (c.remoteFile && c.uploadsAfter == 0) {
            EXPECT_EQ(storedFile(), QByteArray(R"([{"w":"花","p":"huā","s":55.5,"we":2,"c":0}])"))
                << c.name;
        }
    }
}

TEST_F(FrequentWordSyncTest, AFileThatCannotBeReadEndsInLoadErrorAndUploadsKeepWaiting) {
    struct Case {
        const char* name;
        std::optional<QByteArray> stored;  // none: the address names no object
        QString address;
    };
    const Case cases[] = {
        {"no object at the address", std::nullopt, QString()},
        {"not JSON", QByteArray("w=花"), QString()},
        {"not a list", QByteArray(R"({"w":"花"})"), QString()},
        {"no web address", std::nullopt, QStringLiteral("file:///etc/hostname")},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(server().reset());
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        seedBank({bankWord("花", "huā", 1)});
        if (c.stored) {
            storeRemoteFile(*c.stored);
        } else {
            // An empty address in the table means the usual one, at which nothing has been stored
            // since the reset.
            registerAddress(c.address.isEmpty() ? OssUtils::publicUrl(kFileKey) : c.address);
        }
        const qsizetype uploadsBefore = uploads();

        login();
        EXPECT_TRUE(model().loadError) << c.name;
        // isDataLoaded says that the load has ended, not that it went well, so loadError has to be
        // checked beside it.
        EXPECT_TRUE(model().isDataLoaded) << c.name;
        EXPECT_EQ(stored("花", "huā").wrongExtent, 1) << c.name << ": the bank is untouched";

        // Uploading now would overwrite a file whose content could not be read. The request is
        // held back and the change stays marked.
        QCoro::waitFor(store().uploadLocalTrainWordsToOnline());
        settle();
        EXPECT_EQ(uploads(), uploadsBefore) << c.name;
        EXPECT_TRUE(store().localTrainWordsChanged()) << c.name;
    }
}

TEST_F(FrequentWordSyncTest, WithoutAUsableUserIdNothingIsRequestedOrKeyed) {
    seedBank({bankWord("花", "huā", 1)});
    // One id is empty; the other would step out of the word_score folder if it were put into the
    // file's path.
    for (const QString& userId : {QString(), QStringLiteral("../9")}) {
        ASSERT_TRUE(server().reset());
        session_->setUserId(userId);

        login();
        QCoro::waitFor(store().markLocalTrainWordsChanged());
        QCoro::waitFor(store().uploadLocalTrainWordsToOnline());
        settle();

        // Only the empty id rules out requests altogether. For the other one the checks below
        // cover the file's path and the preference.
        if (userId.isEmpty()) {
            EXPECT_TRUE(server().requests().isEmpty()) << "no request without a user";
        }
        EXPECT_TRUE(server()
                        .requests('/' + kBucket + QStringLiteral("/zeltest/train/word_score/") +
                                  userId + QStringLiteral("_words_desktop.json"))
                        .isEmpty())
            << userId.toStdString();
        EXPECT_FALSE(testPreferences().getBool(
            PreferenceKeys::desktopFrequentWordSyncPending(userId), false))
            << userId.toStdString();
        EXPECT_TRUE(store().localTrainWordsChanged()) << "the mark stays in memory";
    }
}

}  // namespace
