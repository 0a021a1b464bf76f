/*
 * Exercises the sentence API against a scripted HTTP server and the JSON files it keeps under HOME
 * for each learner. A test signs a learner in through the session store, runs an API task to its
 * end with settle, then compares the parsed result, the request the server recorded and the bytes
 * left on disk. The API hands out its caches of favourite and mastered sentences as changeable
 * static state, which the tests both read and fill by hand. Those caches follow the signed-in
 * learner, so signing in comes before touching them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "entity/train_ai_paper.h"
#include "http/api.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_startup.h"
#include "network/sentence_800/http_client.h"
#include "network/sentence_800/sentence_api.h"
#include "new/utils/session_services.h"
#include "support/http_test_fixture.h"
#include "support/scoped_environment.h"
#include "support/sentence_800/sentence_task_outcome.h"
#include "support/standin_paths.h"
#include "support/test_app_context.h"
#include "utils/user_utils.h"

namespace sentence800 {
namespace {

// Stores nothing but a userId, so a signed-in learner here is just that one field. Calling it
// again with another id replaces the record, which is how tests switch learners without a logout
// in between.
void signIn(const QString& userId) {
    sessionStore().putObject(PreferenceKeys::userInfo, Json{{"userId", userId.toStdString()}});
}

// Drops the session record directly. It does not go through UserUtils::logOut, so the clean-up
// that a real logout triggers is not part of tests that use it.
void signOut() {
    sessionStore().remove(PreferenceKeys::userInfo);
}

// A file that cannot be opened reads as empty bytes. A missing file and an empty one therefore
// look alike here, and tests about absence use QFile::exists or a folder listing instead.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The assertion leaves this helper only, which is why it returns void; the calling test carries on
// with the failure recorded. The bytes are flushed when the QFile goes out of scope, so the API
// can read them as soon as this returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Spells the name out separately from the API, so a renamed file shows up as a failure. Folder
// /tmp/h and user 123 give /tmp/h/.lunet_mastered_sentence_states_123.json. The leading dot makes
// the file hidden, so folder listings need QDir::Hidden to see it.
QString stateFile(const QString& folder, const QString& userId) {
    return folder + QStringLiteral("/.lunet_mastered_sentence_states_") + userId +
           QStringLiteral(".json");
}

// The feature's files go to a temporary HOME.
class SentenceFilesTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
    // without a valid temporary folder.
    void SetUp() override { ASSERT_TRUE(home_.isValid()); }

    QString home() const { return home_.path(); }

private:
    // Must stay declared above homeVariable_, whose initialiser reads this path. Members are
    // destroyed in reverse order, so the HOME guard ends before the folder is deleted.
    QTemporaryDir home_;
    ScopedEnvironment homeVariable_{"HOME", home_.path().toUtf8()};
};

// Against the stand-in's fixture user "123", with the files in a temporary HOME.
class SentenceApiTest : public HttpStandinTest {
protected:
    // An override replaces the base set-up, so it has to be called explicitly. The id matters: the
    // server answers for 123, while AnotherLearnersIdIsRefused shows 456 getting a 403.
    void SetUp() override {
        HttpStandinTest::SetUp();
        ASSERT_TRUE(home_.isValid());
        signIn(QStringLiteral("123"));
    }

    QString home() const { return home_.path(); }

    // Filters by path prefix, so that other traffic to the same server, such as audio downloads,
    // does not count when a test proves that the sentence service was left alone.
    QJsonArray serviceRequests() const {
        QJsonArray seen;
        for (const QJsonValue& request : server().requests()) {
            if (request.toObject().value("path").toString().startsWith(kCommonSentenceService)) {
                seen.append(request);
            }
        }
        return seen;
    }

private:
    QTemporaryDir home_;
    ScopedEnvironment homeVariable_{"HOME", home_.path().toUtf8()};
};

// Calls the five reading methods on one fixture and checks them against each other as well as
// against fixed numbers.
TEST_F(SentenceApiTest, TheListsAndStatisticsOfTheLearner) {
    const auto daily = settle(SentenceApi::getDailyList());
    // Asserted rather than expected, because the following lines dereference value. The error text
    // is streamed so that a refused call says why.
    ASSERT_TRUE(daily.value) << daily.errorText().toStdString();
    EXPECT_EQ(daily.value->sentences.size(), 20u);
    EXPECT_FALSE(daily.value->roundId.trimmed().isEmpty());
    EXPECT_FALSE(daily.value->level.trimmed().isEmpty());
    // Compares the whole query text, so an extra parameter or a changed order fails too.
    EXPECT_EQ(queryOf(lastRequest(kCommonSentenceService + "dailyList")).toString(), "userId=123");

    const auto all = settle(SentenceApi::getAllList());
    ASSERT_TRUE(all.value) << all.errorText().toStdString();
    EXPECT_EQ(all.value->list.size(), 60u);
    EXPECT_EQ(queryOf(lastRequest(kCommonSentenceService + "allList")).toString(),
              "userId=123&pageNum=1&pageSize=800");
    // A set folds the 60 sentences into their distinct category names.
    QSet<QString> categories;
    for (const SentenceItem& sentence : all.value->list) {
        categories.insert(sentence.catName);
        // Every fixture sentence has one syllable for each character.
        const qsizetype characters =
            std::count_if(sentence.sentence.begin(), sentence.sentence.end(),
                          [](QChar unit) { return unit >= u'\u4e00' && unit <= u'\u9fa5'; });
        // The count takes in only code units from U+4E00 to U+9FA5, so punctuation needs no
        // syllable: 你好！ counts as 2, since the full-width exclamation mark lies outside the range.
        EXPECT_EQ(sentence.rawPinyinTokens().size(), characters)
            << sentence.sentenceNumber.toStdString();
    }
    EXPECT_EQ(categories.size(), 3);
    EXPECT_EQ(all.value->list.front().sentenceNumber, "1");
    // Covers the marked form: the first two characters carry a bracketed reading with its tone
    // digit, and the rest stay bare.
    EXPECT_EQ(all.value->list.back().evaluationText(),
              QStringLiteral("展(zhan2)览(lan2)馆明天不开门"));

    const auto favourites = settle(SentenceApi::getFavoriteList());
    ASSERT_TRUE(favourites.value);
    // Without this, an empty list would let the loop below pass without checking anything.
    EXPECT_FALSE(favourites.value->list.empty());
    for (const SentenceItem& sentence : favourites.value->list) {
        EXPECT_TRUE(sentence.favorited);
    }

    const auto stat = settle(SentenceApi::getUserStat());
    ASSERT_TRUE(stat.value);
    // The statistics must agree with the flags in the list. Counting them works because a page
    // size of 800 brings all 60 sentences in one page.
    int mastered = 0;
    for (const SentenceItem& sentence : all.value->list) {
        mastered += sentence.mastered ? 1 : 0;
    }
    EXPECT_EQ(stat.value->masteredCount, mastered);

    const auto records = settle(SentenceApi::getPracticeRecords());
    ASSERT_TRUE(records.value);
    EXPECT_EQ(queryOf(lastRequest(kCommonSentenceService + "practiceRecords")).toString(),
              "userId=123&pageNum=1&pageSize=50");
    ASSERT_EQ(records.value->list.size(), 4u);
    // Start times are text, so they are converted to compare as numbers; as text, "9" would come
    // after "10". The strict comparison shows that the first record is newer than the last.
    EXPECT_GT(records.value->list.front().startTime.toLongLong(),
              records.value->list.back().startTime.toLongLong());
    // The oldest round has no files; the others name theirs on this server.
    EXPECT_TRUE(records.value->list.back().jsonUrl.isEmpty());
    EXPECT_TRUE(records.value->list.back().audioUrl.isEmpty());
    // Stops before the last record, the one without files: with 4 records i runs from 0 to 2.
    // Writing i + 1 < size also avoids the unsigned wrap that size() - 1 has on an empty list.
    for (std::size_t i = 0; i + 1 < records.value->list.size(); ++i) {
        const PracticeRecord& record = records.value->list[i];
        EXPECT_TRUE(record.jsonUrl.startsWith(base())) << record.jsonUrl.toStdString();
        EXPECT_TRUE(record.audioUrl.endsWith(record.practiceId + ".mp3"));
    }
}

// The request names the learner and the sentence but no wanted state, so the flag in the reply is
// the only source for the cache.
TEST_F(SentenceApiTest, TheAnswerOfAToggleDecidesTheCachedFlag) {
    const auto favourite = settle(SentenceApi::toggleFavorite("2"));
    ASSERT_TRUE(favourite.value) << favourite.errorText().toStdString();
    EXPECT_TRUE(favourite.value->favorited);
    EXPECT_TRUE(SentenceApi::favoritedSentenceNumbers().contains("2"));
    EXPECT_EQ(lastRequest(kCommonSentenceService + "toggleFavorite").value("body").toString(),
              R"({"userId":"123","sentenceNumber":"2"})");
    // The same call again flips the server's flag back, and the cached number has to go with it.
    ASSERT_TRUE(settle(SentenceApi::toggleFavorite("2")).value);
    EXPECT_FALSE(SentenceApi::favoritedSentenceNumbers().contains("2"));

    const auto mastered = settle(SentenceApi::toggleMastered(SentencePracticeType::all, "5"));
    ASSERT_TRUE(mastered.value) << mastered.errorText().toStdString();
    EXPECT_TRUE(mastered.value->mastered);
    EXPECT_EQ(lastRequest(kCommonSentenceService + "toggleMastered").value("body").toString(),
              R"({"userId":"123","sentenceNumber":"5","practiceType":"all"})");
    EXPECT_TRUE(SentenceApi::masteredSentenceNumbers().contains("5"));
    // The file is already written when the toggle's task ends. The favourite toggles above leave
    // no trace in it, since it holds mastered states only.
    EXPECT_EQ(fileBytes(stateFile(home(), "123")), R"({"5":true})");

    // A reply without the flag counts as not mastered, whatever was asked for.
    ASSERT_TRUE(server().script(StandinServer::Script(kCommonSentenceService + "toggleMastered")
                                    .body(R"({"success":true,"data":{}})")));
    ASSERT_TRUE(settle(SentenceApi::toggleMastered(SentencePracticeType::daily, "7")).value);
    // The default of true is deliberate: a missing entry would read as true and fail, so false
    // proves that an entry was stored.
    EXPECT_EQ(SentenceApi::masteredSentenceStates().value("7", true), false);
    EXPECT_FALSE(SentenceApi::masteredSentenceNumbers().contains("7"));
    // A false state is written out rather than dropped, while the set of mastered numbers leaves
    // sentence 7 out.
    EXPECT_EQ(fileBytes(stateFile(home(), "123")), R"({"5":true,"7":false})");
}

TEST_F(SentenceApiTest, AFailedToggleChangesNothing) {
    // Gives the test something to lose: sentence 5 is mastered in the cache and in the file before
    // the failures begin.
    ASSERT_TRUE(settle(SentenceApi::toggleMastered(SentencePracticeType::all, "5")).value);
    const QByteArray saved = fileBytes(stateFile(home(), "123"));

    // A refusal inside the envelope: its code 500 must reach the caller through ApiException.
    ASSERT_TRUE(server().script(StandinServer::Script(kCommonSentenceService + "toggleMastered")
                                    .body(R"({"success":false,"code":500,"msg":"busy"})")));
    const auto refused = settle(SentenceApi::toggleMastered(SentencePracticeType::all, "5"));
    ASSERT_TRUE(refused.errorAs<ApiException>());
    EXPECT_EQ(refused.errorAs<ApiException>()->code(), 500);
    ASSERT_TRUE(server().script(StandinServer::Script(kCommonSentenceService + "toggleFavorite")
                                    .body(R"({"success":true,"data":{"favorited":"yes"}})")));
    // This reply is a success whose flag is text, so it fails only when the data is converted. The
    // cache may therefore be changed only after the conversion has worked.
    EXPECT_TRUE(settle(SentenceApi::toggleFavorite("5")).errorAs<JsonConvertError>());

    // value gives false for a missing key, so true means that the entry outlived the refused
    // toggle.
    EXPECT_TRUE(SentenceApi::masteredSentenceStates().value("5"));
    EXPECT_TRUE(SentenceApi::favoritedSentenceNumbers().isEmpty());
    EXPECT_EQ(fileBytes(stateFile(home(), "123")), saved);

    // The stand-in refuses what it does not know, in its envelope.
    const auto unknown = settle(SentenceApi::toggleFavorite("999"));
    ASSERT_TRUE(unknown.errorAs<ApiException>());
    EXPECT_EQ(unknown.errorAs<ApiException>()->code(), 404);
}

// A learner's caches start from their file, so the first toggle of a run keeps its entries.
TEST_F(SentenceApiTest, AToggleBeforeAnyLoadKeepsTheFilesOtherEntries) {
    // Nothing has touched the caches for this learner yet, so the toggle itself has to read the
    // file before saving. Starting from empty caches would overwrite it with {"5":true} and lose
    // entries 1 and 2.
    writeFile(stateFile(home(), "123"), R"({"1":true,"2":false})");
    ASSERT_TRUE(settle(SentenceApi::toggleMastered(SentencePracticeType::all, "5")).value);
    EXPECT_EQ(fileBytes(stateFile(home(), "123")), R"({"1":true,"2":false,"5":true})");
}

// An answer that arrives after another learner logged in is the first one's: it changes neither
// the caches nor anybody's file.
TEST_F(SentenceApiTest, AnAnswerAfterAChangeOfLearnerIsNotKept) {
    // The delay of 300 ms holds the answer back long enough for the learner to change while the
    // request is in flight.
    ASSERT_TRUE(server().script(StandinServer::Script(kCommonSentenceService + "toggleMastered")
                                    .body(R"({"success":true,"data":{"mastered":true}})")
                                    .delayMs(300)));
    // Kept as a running task instead of being settled at once, so that the test can act before the
    // answer comes.
    auto pending = SentenceApi::toggleMastered(SentencePracticeType::all, "5");
    // Once the server has recorded the request, it has gone out for learner 123. Signing in
    // earlier could change whose request it is.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return !server().requests(kCommonSentenceService + "toggleMastered").isEmpty();
    })) << "the first learner's request was not sent";
    signIn(QStringLiteral("456"));
    // The task cannot be copied, so it is moved into settle. The caller still receives the full
    // answer; what is skipped is keeping it.
    const auto answered = settle(std::move(pending));
    ASSERT_TRUE(answered.value) << answered.errorText().toStdString();
    EXPECT_TRUE(answered.value->mastered);
    EXPECT_FALSE(SentenceApi::masteredSentenceStates().contains("5"));
    // An empty folder rules out a file for 123 as well as one for 456. Hidden is needed because of
    // the leading dot in the names, and NoDotAndDotDot because the folder's own entries would
    // otherwise count.
    EXPECT_TRUE(
        QDir(home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(SentenceApiTest, WithNobodyLoggedInNothingIsSentOrWritten) {
    signOut();
    // The results have different types, so only the exception pointer is kept, which lets one loop
    // check them all. The braced list is evaluated from left to right, so the calls run one after
    // another.
    const std::vector<std::pair<const char*, std::exception_ptr>> outcomes = {
        {"daily", settle(SentenceApi::getDailyList()).error},
        {"all", settle(SentenceApi::getAllList()).error},
        {"favourites", settle(SentenceApi::getFavoriteList()).error},
        {"statistics", settle(SentenceApi::getUserStat()).error},
        {"records", settle(SentenceApi::getPracticeRecords()).error},
        {"delete", settle(SentenceApi::deletePracticeRecord("sentence_123_1765600200000")).error},
        {"favourite", settle(SentenceApi::toggleFavorite("1")).error},
        {"mastered", settle(SentenceApi::toggleMastered(SentencePracticeType::all, "1")).error},
        {"finish", settle(SentenceApi::finishRound({})).error},
    };
    for (const auto& [name, error] : outcomes) {
        // Rethrowing a null exception pointer is undefined, so a call that wrongly succeeded has
        // to stop the test here.
        ASSERT_TRUE(error) << name;
        EXPECT_THROW(std::rethrow_exception(error), NoLoggedInUserError) << name;
    }
    // Unlike the calls above, loading and saving without a learner end normally and simply do
    // nothing.
    EXPECT_TRUE(settle(SentenceApi::loadMasteredFromDisk()).value);
    EXPECT_TRUE(settle(SentenceApi::saveMasteredToDisk()).value);
    EXPECT_TRUE(serviceRequests().isEmpty());
    EXPECT_TRUE(
        QDir(home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(SentenceApiTest, AnotherLearnersIdIsRefused) {
    // Replaces the 123 that SetUp signed in.
    signIn(QStringLiteral("456"));
    const auto daily = settle(SentenceApi::getDailyList());
    ASSERT_TRUE(daily.errorAs<ApiException>()) << daily.errorText().toStdString();
    EXPECT_EQ(daily.errorAs<ApiException>()->code(), 403);
    // The request did go out with the new id, so the 403 is the server's answer and not a check
    // made by the client.
    EXPECT_EQ(queryOf(lastRequest(kCommonSentenceService + "dailyList")).toString(), "userId=456");
}

TEST_F(SentenceApiTest, ARoundIsStoredAndARecordDeleted) {
    SentencePracticeSentenceResult sentence;
    sentence.sentenceNumber = QStringLiteral("1");
    sentence.averageScore = 91.5;
    SentencePracticeFinishRequest request;
    request.userId = QStringLiteral("123");
    request.roundId = QStringLiteral("round_123_20261215");
    request.practiceId = QStringLiteral("sentence_123_1765864800000");
    request.practiceType = SentencePracticeType::daily;
    request.score = 91.5;
    request.startTime = QStringLiteral("1765864800000");
    // The address is built on base() because the server's address is known only at run time. The
    // record read back later has to repeat it unchanged.
    request.jsonUrl = base() + QStringLiteral("zeltest/test_org/sentence_123_1765864800000.json");
    request.sentences = {sentence};

    const auto finished = settle(SentenceApi::finishRound(request));
    ASSERT_TRUE(finished.value) << finished.errorText().toStdString();
    EXPECT_DOUBLE_EQ(finished.value->score, 91.5);
    // Nothing in the request is set to 86.5, so the previous score has to come from the server's
    // reply.
    EXPECT_DOUBLE_EQ(finished.value->lastScore, 86.5);
    // Comparing the dumped text also fixes the order of the keys, and shows that the request is
    // sent as it was filled in.
    EXPECT_EQ(
        lastRequest(kCommonSentenceService + "finishRound").value("body").toString().toStdString(),
        request.toJson().dump());

    // Not const, because the list is fetched again into the same variable after the deletion.
    auto records = settle(SentenceApi::getPracticeRecords());
    ASSERT_TRUE(records.value);
    // The four seeded rounds plus the one just finished, which must come first.
    ASSERT_EQ(records.value->list.size(), 5u);
    // Refers into records, so it must not be used after records is assigned again below.
    const PracticeRecord& newest = records.value->list.front();
    EXPECT_EQ(newest.practiceId, request.practiceId);
    EXPECT_EQ(newest.practiceType, "daily");
    EXPECT_EQ(newest.jsonUrl, request.jsonUrl);
    EXPECT_EQ(newest.lastScore, 86.5);

    EXPECT_TRUE(settle(SentenceApi::deletePracticeRecord(request.practiceId)).value);
    EXPECT_EQ(lastRequest(kCommonSentenceService + "deletePracticeRecord").value("body").toString(),
              R"({"userId":"123","practiceId":"sentence_123_1765864800000"})");
    records = settle(SentenceApi::getPracticeRecords());
    ASSERT_TRUE(records.value);
    EXPECT_EQ(records.value->list.size(), 4u);
    // Deleting the same record a second time is an error with code 404, not a silent success.
    const auto again = settle(SentenceApi::deletePracticeRecord(request.practiceId));
    ASSERT_TRUE(again.errorAs<ApiException>());
    EXPECT_EQ(again.errorAs<ApiException>()->code(), 404);
}

// A seeded round's result file lies on the content host, in the round file's short form: the
// sentences one after another, each character placed in the merged recording.
TEST_F(SentenceApiTest, ASeededRoundsResultFileIsServed) {
    const auto records = settle(SentenceApi::getPracticeRecords());
    ASSERT_TRUE(records.value);
    for (const PracticeRecord& record : records.value->list) {
        // The oldest seeded round has no files, so there is nothing to fetch for it.
        if (record.jsonUrl.isEmpty()) {
            continue;
        }
        const auto file = settle(API::loadOnlineBytes(record.jsonUrl));
        ASSERT_TRUE(file.value) << file.errorText().toStdString();
        const QJsonArray sentences = QJsonDocument::fromJson(*file.value).array();
        ASSERT_FALSE(sentences.isEmpty()) << record.jsonUrl.toStdString();
        // Carries the end of one sentence over to the next, which must start exactly there, the
        // first at 0. With a first sentence from 0 to 1200, the second has to start at 1200.
        qint64 end = 0;
        for (const QJsonValue& value : sentences) {
            const QJsonObject sentence = value.toObject();
            EXPECT_EQ(sentence.value("s").toInteger(), end);
            end = sentence.value("e").toInteger();
            const QJsonArray chars = sentence.value("l").toArray();
            ASSERT_FALSE(chars.isEmpty());
            // Character times count from the start of the whole recording, not of the sentence: in
            // a sentence that starts at 1200, the first character starts at 1200 too, not at 0.
            EXPECT_EQ(chars.first().toObject().value("s").toInteger(),
                      sentence.value("s").toInteger());
            // Takes the part after the point, which must have two digits: "12.50" gives "50". When
            // there is no point, value(1) returns an empty string, so the check fails instead of
            // reading past the list.
            EXPECT_EQ(chars.first().toObject().value("rh").toString().split('.').value(1).size(),
                      2);
        }
        EXPECT_TRUE(settle(API::loadOnlineBytes(record.audioUrl)).value)
            << record.audioUrl.toStdString();
    }
}

TEST_F(SentenceApiTest, TheContentHostHasTheStandardReadingOfEverySentence) {
    const auto all = settle(SentenceApi::getAllList());
    ASSERT_TRUE(all.value);
    for (const SentenceItem& sentence : all.value->list) {
        // The file name is the sentence number itself, so sentence 1 is read from 1.mp3. This
        // makes one request for each sentence in the list.
        const auto audio = settle(API::loadOnlineBytes(
            base() + QStringLiteral("zelTest/sentence/audio/") + sentence.sentenceNumber + ".mp3"));
        ASSERT_TRUE(audio.value) << sentence.sentenceNumber.toStdString();
        // An MPEG audio frame, or an ID3 tag before one.
        EXPECT_TRUE(audio.value->startsWith("ID3") ||
                    static_cast<unsigned char>(audio.value->at(0)) == 0xFF)
            << sentence.sentenceNumber.toStdString();
    }
}

TEST_F(SentenceFilesTest, EachLearnerKeepsTheirOwnStateFileAcrossRestarts) {
    signIn(QStringLiteral("alice"));
    // A learner without a file is no error; the load just finds nothing.
    EXPECT_TRUE(settle(SentenceApi::loadMasteredFromDisk()).value);
    // Fills the caches by hand instead of through a toggle, so the map of states and the set of
    // mastered numbers have to be set separately.
    SentenceApi::masteredSentenceStates().insert("1", true);
    SentenceApi::masteredSentenceNumbers().insert("1");
    SentenceApi::favoritedSentenceNumbers().insert("9");
    settle(SentenceApi::saveMasteredToDisk());

    signIn(QStringLiteral("bob"));
    // Bob has no file yet, so what he sees must be empty rather than left over from Alice,
    // favourites included.
    settle(SentenceApi::loadMasteredFromDisk());
    EXPECT_TRUE(SentenceApi::masteredSentenceStates().isEmpty());
    EXPECT_TRUE(SentenceApi::favoritedSentenceNumbers().isEmpty());
    SentenceApi::masteredSentenceStates().insert("2", false);
    settle(SentenceApi::saveMasteredToDisk());

    signIn(QStringLiteral("alice"));
    settle(SentenceApi::loadMasteredFromDisk());
    // The set is rebuilt from the states in Alice's file, since Bob's turn had emptied it.
    EXPECT_EQ(SentenceApi::masteredSentenceNumbers(), QSet<QString>{"1"});
    EXPECT_EQ(fileBytes(stateFile(home(), "alice")), R"({"1":true})");
    EXPECT_EQ(fileBytes(stateFile(home(), "bob")), R"({"2":false})");

    // A new run starts with empty caches and finds the file again.
    TestAppContext restarted;
    signIn(QStringLiteral("bob"));
    // Reading a cache does not load the file by itself; the entry appears only after the explicit
    // load below.
    EXPECT_TRUE(SentenceApi::masteredSentenceStates().isEmpty());
    settle(SentenceApi::loadMasteredFromDisk());
    EXPECT_EQ(SentenceApi::masteredSentenceStates().value("2", true), false);
    EXPECT_TRUE(SentenceApi::masteredSentenceNumbers().isEmpty());
}

TEST_F(SentenceFilesTest, BothFileFormsAreRead) {
    // In a list, reading stops at the first entry that is not text: ["1",2,"3"] keeps 1 and loses
    // 3. In an object, a value that is not a boolean counts as false, as "yes" does for 7.
    const struct {
        const char* name;
        const char* file;
        const char* mastered;  // the mastered numbers, joined by ","
        const char* states;    // every state, as number=0/1, joined by ","
    } cases[] = {
        {"list of numbers", R"(["3","4"])", "3,4", "3=1,4=1"},
        {"object of flags", R"({"5":true,"6":false,"7":"yes"})", "5", "5=1,6=0,7=0"},
        {"list with a number", R"(["1",2,"3"])", "1", "1=1"},
        {"neither", R"(42)", "", ""},
        {"not json", R"({"8":tr)", "9", "9=1"},
    };
    signIn(QStringLiteral("carol"));
    for (const auto& c : cases) {
        // Sentence 9 is a marker that tells two outcomes apart. Valid JSON of another shape, such
        // as 42, clears the caches, while text that does not parse leaves them as they were, so 9
        // is still there.
        SentenceApi::masteredSentenceNumbers() = {"9"};
        SentenceApi::masteredSentenceStates() = {{"9", true}};
        writeFile(stateFile(home(), "carol"), c.file);
        settle(SentenceApi::loadMasteredFromDisk());
        QStringList mastered = SentenceApi::masteredSentenceNumbers().values();
        // A QSet has no fixed order, so its numbers are sorted before joining. The QMap below
        // already runs in key order.
        mastered.sort();
        QStringList states;
        const QMap<QString, bool>& cached = SentenceApi::masteredSentenceStates();
        for (auto entry = cached.cbegin(); entry != cached.cend(); ++entry) {
            states << entry.key() + (entry.value() ? "=1" : "=0");
        }
        EXPECT_EQ(mastered.join(','), c.mastered) << c.name;
        EXPECT_EQ(states.join(','), c.states) << c.name;
    }
}

TEST_F(SentenceFilesTest, TheFolderIsHomeElseTheWorkingFolder) {
    EXPECT_EQ(SentencePracticePreferenceStore::prefFile(),
              home() + "/.lunet_sentence_practice_pref.json");
    EXPECT_EQ(SentenceApi::_masteredStateFileForUser("123"), stateFile(home(), "123"));

    QTemporaryDir working;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    // Read back instead of using working.path(), because the system may report the same folder
    // under another spelling when symbolic links are involved.
    const QString current = QDir::currentPath();
    // An empty HOME and an unset HOME are different states of the environment, and both must lead
    // to the working folder.
    for (const bool empty : {true, false}) {
        ScopedEnvironment blank("HOME", QByteArray());
        if (!empty) {
            qunsetenv("HOME");
        }
        EXPECT_EQ(SentencePracticePreferenceStore::prefFile(),
                  current + "/.lunet_sentence_practice_pref.json");
        signIn(QStringLiteral("dave"));
        SentenceApi::masteredSentenceStates().insert("3", true);
        settle(SentenceApi::saveMasteredToDisk());
        EXPECT_TRUE(QFile::exists(stateFile(current, "dave")));
    }
    // The working folder belongs to the whole process, and the temporary one is deleted when the
    // test ends, so later tests need the old one back.
    QDir::setCurrent(before);
}

TEST_F(SentenceFilesTest, AnIdThatIsNoFileNameNamesNoFile) {
    // An empty id, dots alone, a path separator or a colon gives no path at all, instead of a
    // cleaned-up name that two learners might share.
    for (const char* id : {"", "..", "a/b", "../x", "c:d"}) {
        EXPECT_EQ(SentenceApi::_masteredStateFileForUser(QString::fromUtf8(id)), std::nullopt)
            << id;
    }
    QTemporaryDir outside;
    // Builds an id that climbs out of HOME: for a folder named abc it is ../abc. Load and save
    // must then do nothing, so both folders are checked below.
    signIn(QStringLiteral("../") + QFileInfo(outside.path()).fileName());
    settle(SentenceApi::loadMasteredFromDisk());
    SentenceApi::masteredSentenceStates().insert("1", true);
    settle(SentenceApi::saveMasteredToDisk());
    EXPECT_TRUE(
        QDir(home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QDir(outside.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST_F(SentenceFilesTest, LogoutDeletesThePreferenceFileOnly) {
    signIn(QStringLiteral("erin"));
    SentenceApi::masteredSentenceStates().insert("4", true);
    // Puts a state file on disk, so there is something that the logout has to leave alone.
    settle(SentenceApi::saveMasteredToDisk());
    writeFile(SentencePracticePreferenceStore::prefFile(),
              R"({"selectedTabIndex":1,"selectedCategoryName":"日常问候"})");
    SessionServices services;
    services.forgetLoggedOutUser = &forgetLoggedOutUser;  // as start-up installs it
    // The callback has to be in place before logOut runs, since it is what deletes the preference
    // file.
    TestAppContext::current().useSessionServices(std::move(services));

    // Logging out is a coroutine. Waiting for it here makes sure that the file checks see its
    // finished result.
    QCoro::waitFor(UserUtils::logOut());
    EXPECT_FALSE(QFile::exists(SentencePracticePreferenceStore::prefFile()));
    EXPECT_TRUE(QFile::exists(stateFile(home(), "erin")));
    // Nothing to delete is no failure.
    EXPECT_TRUE(settle(SentencePracticePreferenceStore::clear()).value);
}

}  // namespace
}  // namespace sentence800
