/*
 * Checks how a mock exam paper is chosen, loaded and scored, from the pure choice function up to
 * the provider on a local test server. The choice and text cleaning tests are plain tables of
 * inputs and results. The provider tests script a server reply where they need one, run an
 * operation to its end and then read the provider's state, so the script must be in place before
 * the operation starts. Chance and clock are fixed to make the chosen paper and the request query
 * predictable. Locks and the signed-in user live in the session services, which the provider and
 * the tests share.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QJsonObject>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "framework/service_settings.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/machine_exam_paper_choice.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "standin_server.h"
#include "support/machine_exam_standin_fixture.h"
#include "support/manual_delay_scheduler.h"
#include "support/test_app_context.h"
#include "utils/compute_manager.h"
#include "utils/lock_service.h"
#include "utils/random_source.h"

namespace {

using Json = nlohmann::ordered_json;

// Version 3 in this path is the version the test server reports when nothing else is scripted.
const QString kDefaultPaperPath =
    QStringLiteral("/content/zeltest/test_machine/pc/v3/test_machine.xml");
// The folder org77 belongs to organisation 77, the one the organisation tests sign in with.
const QString kOrganisationPaperPath =
    QStringLiteral("/content/zeltest/test_machine_duxue/org77/new251209/test_machine.xml");

// Builds an active lock. One of the three values names the locked paper; the others are given as
// -1 or an empty region to say that they do not apply.
LockConfig lockOn(int defaultIndex, QString region, int duXueIndex) {
    return {true, defaultIndex, std::move(region), duXueIndex};
}

// A given index wins, then a lock, then chance. Given 105 means default paper 5, while 300 lies
// past the offset range and is taken as it is. A locked index is clamped to the papers there are:
// 7 of 5 papers becomes 4. A regional label counts from 1, so hunan-3 is index 2, and hunan-12
// with 10 papers becomes 9 but keeps its label.
TEST(MachineExamPaperChoiceTest, EachCaseOfTheTablePicksItsPaper) {
    // The input lists the paper type, the given index, whether it is a task page, the lock, the
    // counts of default, regional and organisation papers, and the region in pinyin. The expected
    // choice is the type, the index and the regional label.
    const struct {
        const char* name;
        MachineExamChoiceInput input;
        double chance;
        MachineExamChoice expected;
    } cases[] = {
        {"given default index", {0, 5, false, {}, 10, 0, 0, {}}, 0, {0, 5, {}}},
        {"given index plus 100", {0, 105, false, {}, 10, 0, 0, {}}, 0, {0, 5, {}}},
        {"given index past the offset range", {0, 300, false, {}, 10, 0, 0, {}}, 0, {0, 300, {}}},
        {"task page on default papers", {0, 103, true, {}, 10, 0, 0, {}}, 0, {0, 3, {}}},
        {"task page on organisation papers", {2, 1, true, {}, 10, 0, 2, {}}, 0, {2, 1, {}}},
        {"default lock clamped", {0, {}, false, lockOn(7, {}, -1), 5, 0, 0, {}}, 0, {0, 4, {}}},
        {"regional lock",
         {0, {}, false, lockOn(-1, "hunan-3", -1), 5, 10, 0, "hunan"},
         0,
         {1, 2, "hunan-3"}},
        {"regional lock clamped",
         {0, {}, false, lockOn(-1, "hunan-12", -1), 5, 10, 0, "hunan"},
         0,
         {1, 9, "hunan-12"}},
        {"organisation lock", {0, {}, false, lockOn(-1, {}, 1), 5, 0, 2, {}}, 0, {2, 1, {}}},
        {"lock of no paper", {2, {}, false, lockOn(-1, {}, -1), 5, 0, 2, {}}, 0, {2, 0, {}}},
        {"random organisation paper", {2, {}, false, {}, 5, 0, 2, {}}, 0.6, {2, 1, {}}},
        {"random regional paper", {1, {}, false, {}, 5, 3, 0, "hunan"}, 0.9, {1, 2, "hunan-3"}},
        {"regional source without a region", {1, {}, false, {}, 5, 0, 0, {}}, 0.5, {1, 2, {}}},
        {"empty organisation list falls back", {2, {}, false, {}, 4, 0, 0, {}}, 0.5, {0, 2, {}}},
        {"random default paper at the top", {0, {}, false, {}, 3, 0, 0, {}}, 0.9999, {0, 2, {}}},
    };
    for (const auto& c : cases) {
        // The random index is the chance times the count, rounded down: 0.6 of 2 papers gives 1,
        // 0.9 of 3 gives 2, and 0.9999 of 3 still gives 2, so the top stays in range. An empty
        // organisation list draws from the default papers instead, 0.5 of 4 giving 2.
        EXPECT_EQ(chooseMachineExamPaper(c.input, FixedRandomSource(c.chance)), c.expected)
            << c.name;
    }
}

TEST(MachineExamPaperChoiceTest, NothingToChooseFails) {
    // A lock on a kind of paper that has none is an error and does not fall back to the default
    // papers, unlike a random organisation choice. A task page must be told its paper, and without
    // default papers there is nothing to fall back to.
    const struct {
        const char* name;
        MachineExamChoiceInput input;
    } cases[] = {
        {"task page without an index", {0, {}, true, {}, 10, 0, 0, {}}},
        {"regional lock without regional papers",
         {0, {}, false, lockOn(-1, "hunan-3", -1), 10, 0, 0, {}}},
        {"organisation lock without organisation papers",
         {0, {}, false, lockOn(-1, {}, 0), 10, 0, 0, {}}},
        {"no default papers", {0, {}, false, {}, 0, 0, 0, {}}},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(chooseMachineExamPaper(c.input, FixedRandomSource(0.5)), std::invalid_argument)
            << c.name;
    }
}

TEST(MachineExamCleanTextTest, ReadingsAreRemovedOrKeptAsNumberedPinyin) {
    // With the flag set, 一 and 不 keep their reading as pinyin with a tone number, and where two
    // readings are joined by @ the second counts: yī@yí becomes yi2. Other readings are dropped,
    // as is a lone @. A bracket that is not closed is left as it stands.
    const struct {
        QString text;
        bool keepYiBu;
        QString expected;
    } cases[] = {
        {"一(yī@yí)个不(bù)好(hǎo)", true, "一(yi2)个不(bu4)好"},
        {"一(yī@yí)个不(bù)好(hǎo)", false, "一个不好"},
        {"我(wǒ)们(men)@", false, "我们"},
        {"没有括号", true, "没有括号"},
        {"不(bù@bú)是(shì)", true, "不(bu2)是"},
        {"半个(括号", false, "半个(括号"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MachineExamProvider::cleanText(c.text, c.keepYiBu), c.expected)
            << c.text.toStdString();
    }
}

// Runs a task to its end; the provider's operations catch their own failures, these must not
// throw either.
template <class T>
T runToEnd(QCoro::Task<T> task) {
    // The wait runs an event loop, so network replies and timers are handled while the test stands
    // here. The task is moved in and cannot be used again.
    return QCoro::waitFor(std::move(task));
}

class MachineExamEntryTest : public MachineExamStandinTest {
protected:
    void SetUp() override {
        MachineExamStandinTest::SetUp();
        // The provider gets a pointer to the member, so a test that assigns a new value to chance
        // changes what the provider draws next.
        provider.setRandomSource(&chance);
        // The fixed time shows up again in the query of the organisation paper request.
        provider.setClock([] { return int64_t{1700000000000}; });
    }

    void initData(std::optional<QString> region, MachineExamInitOptions options = {}) {
        runToEnd(provider.initData(std::move(region), std::move(options)));
    }

    // Declared before the provider, so it is destroyed after it and the pointer stays good. A
    // chance of 0 picks the first paper.
    FixedRandomSource chance{0.0};
    MachineExamProvider provider;
};

TEST_F(MachineExamEntryTest, AVersionReplyThatIsNoPositiveNumberKeepsTheLastGoodVersion) {
    // The cases build on one another, since the provider is kept through the loop. The first reply
    // sets 5, the next three are not usable and must leave it, and the last shows that a number
    // sent as text is accepted.
    const struct {
        const char* body;
        int expected;
    } cases[] = {
        {R"({"code":200,"data":5})", 5},     {R"({"code":200,"data":0})", 5},
        {R"({"code":200,"data":"abc"})", 5}, {R"({"code":200,"data":""})", 5},
        {R"({"code":200,"data":"7"})", 7},
    };
    const QString path = QStringLiteral("/nuvoPay/scores/pc/testMachineVersion.do");
    for (const auto& c : cases) {
        ASSERT_TRUE(server.script(StandinServer::Script(path).body(c.body)));
        runToEnd(provider.initTestMachineVersion());
        EXPECT_EQ(provider.state().testMachineVersion, c.expected) << c.body;
        // The address of the default papers is derived from the version, so it has to follow a
        // good reply and stay put after a bad one.
        EXPECT_EQ(provider.state().defaultXmlUrl,
                  serviceSettings().contentBase + "zeltest/test_machine/pc/v" +
                      QString::number(c.expected) + "/test_machine.xml")
            << c.body;
    }
}

TEST(MachineExamVersionTimeLimitTest,
     ASilentVersionServiceFailsAfter12SecondsAndIsAskedAgainLater) {
    using namespace std::chrono_literals;
    // The context takes the scheduler over, but the object stays at its address, so the reference
    // can move the time on for as long as the context lives.
    auto owned = std::make_unique<ManualDelayScheduler>();
    ManualDelayScheduler& scheduler = *owned;
    TestAppContext context(std::move(owned));
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.apiBase = server.baseUrl().toString();
    context.useSettings(settings);
    const QString path = QStringLiteral("/nuvoPay/scores/pc/testMachineVersion.do");
    // The reply is held back for a real minute, far longer than the test runs. The limit itself is
    // measured on the manual scheduler, so no real 12 seconds pass.
    ASSERT_TRUE(
        server.script(StandinServer::Script(path).body(R"({"code":200,"data":8})").delayMs(60000)));
    MachineExamProvider provider;

    auto failure = machineExamFailureOf(provider.initTestMachineVersion());
    QElapsedTimer waited;
    waited.start();
    // The request has to have reached the server before time is moved, which takes real event loop
    // turns. Ten seconds of real time are the most it may take.
    while (server.requests(path).size() < 1 && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_EQ(server.requests(path).size(), 1);
    // One millisecond short of the limit the operation must still be waiting; the next millisecond
    // ends it.
    scheduler.advance(12s - 1ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(failure.isReady());
    scheduler.advance(1ms);
    EXPECT_EQ(QCoro::waitFor(std::move(failure)), "getTestMachineVersion timeout after 12s");
    // Without any good reply so far the provider still holds the version it starts with.
    EXPECT_EQ(provider.state().testMachineVersion, 19);

    // The load that ran out is forgotten: the next caller asks the service again.
    runToEnd(provider.initTestMachineVersion());
    // A second request shows that the failed load was not kept and handed out again. This one gets
    // the server's ordinary answer, version 3.
    EXPECT_EQ(server.requests(path).size(), 2);
    EXPECT_EQ(provider.state().testMachineVersion, 3);
}

// A zero is refused on the first reply too, when there is no earlier good version and the starting
// value has to serve.
TEST_F(MachineExamEntryTest, AFirstVersionReplyOfZeroKeepsVersion19) {
    const QString path = QStringLiteral("/nuvoPay/scores/pc/testMachineVersion.do");
    ASSERT_TRUE(server.script(StandinServer::Script(path).body(R"({"code":200,"data":0})")));
    runToEnd(provider.initTestMachineVersion());
    EXPECT_EQ(provider.state().testMachineVersion, 19);
}

TEST_F(MachineExamEntryTest, CallersArrivingDuringTheVersionLoadShareIt) {
    // Both calls are made before either is waited for, so the second arrives while the first is
    // under way. It must join that load, which leaves a single request.
    auto first = provider.initTestMachineVersion();
    auto second = provider.initTestMachineVersion();
    runToEnd(std::move(first));
    runToEnd(std::move(second));
    EXPECT_EQ(server.requests(QStringLiteral("/nuvoPay/scores/pc/testMachineVersion.do")).size(),
              1);
    EXPECT_EQ(provider.state().testMachineVersion, 3);
}

TEST_F(MachineExamEntryTest, AGivenDefaultPaperLoadsWhole) {
    // 101 is default paper 1 in its raised form, so the state must end with index 1.
    initData(std::nullopt, {.chapterIndex = 101});
    const MachineExamModel& state = provider.state();
    EXPECT_FALSE(state.isLoading);
    EXPECT_FALSE(state.loadError);
    EXPECT_EQ(state.paperType, 0);
    EXPECT_EQ(state.defaultChapterCount, 3);
    EXPECT_EQ(state.currentChapterIndex, 1);
    EXPECT_TRUE(state.regionTestIndex.isEmpty());
    EXPECT_FALSE(state.isDuXuePaper);
    EXPECT_TRUE(state.isRandomExam);
    // The word part must yield 100 entries and the term part 50, each laid out in a single line
    // entity.
    EXPECT_EQ(state.dyeWordPins.size(), 100u);
    ASSERT_EQ(state.wordLine.size(), 1u);
    EXPECT_EQ(state.dyeTermPins.size(), 50u);
    ASSERT_EQ(state.termLine.size(), 1u);
    EXPECT_FALSE(state.testWordString.isEmpty());
    EXPECT_FALSE(state.testTermString.isEmpty());
    EXPECT_EQ(state.articleTitle, QStringLiteral("爷爷的小菜园"));
    // The passage is kept in two forms. The one for display loses its leading title but keeps the
    // note on its source; the one for reading has neither the note nor the pinyin in brackets.
    EXPECT_FALSE(state.showedArticle.startsWith(QStringLiteral("《")));
    EXPECT_TRUE(state.showedArticle.contains(QStringLiteral("节选自")));
    EXPECT_FALSE(state.article.contains(QStringLiteral("节选自")));
    EXPECT_FALSE(state.article.contains(QStringLiteral("(cǎo)")));
    EXPECT_TRUE(state.testingArticle.startsWith(state.article.left(5)));
    EXPECT_EQ(state.article24Items.size(), 3);
    EXPECT_FALSE(state.dyeArticlePins.empty());
    EXPECT_EQ(state.topic.size(), 2);
    ASSERT_TRUE(state.isWifiConnected.has_value());
}

TEST_F(MachineExamEntryTest, DefaultPapersAreCappedByTheOrganisationsMaximum) {
    // The file holds 300 words, more than either limit below, so the count that comes out is the
    // limit and not the size of the file.
    QString file = QStringLiteral("<resources><string-array name=\"test_machine_words\">");
    for (int i = 0; i < 300; ++i) {
        file += QStringLiteral("<item>北{1}(běi)</item>");
    }
    file += QStringLiteral("</string-array></resources>");
    ASSERT_TRUE(server.script(StandinServer::Script(kDefaultPaperPath).body(file.toUtf8())));
    // The limit is 200 unless the user's organisation sets another. The setting arrives as text:
    // "120" is taken, and "many" is no number, so 200 applies.
    const struct {
        Json user;
        int expected;
    } cases[] = {
        {{{"userId", "u42"}}, 200},
        {{{"userId", "u42"}, {"duxueParam", {{"test_machine_max_count", "120"}}}}, 120},
        {{{"userId", "u42"}, {"duxueParam", {{"test_machine_max_count", "many"}}}}, 200},
    };
    for (const auto& c : cases) {
        signIn(c.user);
        // A new provider per case, so that a count from the case before cannot pass for the
        // result.
        MachineExamProvider fresh;
        runToEnd(fresh.initData(std::nullopt, {.onlyLoadRegionList = true}));
        EXPECT_EQ(fresh.state().defaultChapterCount, c.expected) << c.user.dump();
        EXPECT_FALSE(fresh.state().loadError);
    }
}

TEST_F(MachineExamEntryTest, AnEmptyDefaultFileIsReadAgainThenRetriedThenGivesTheErrorState) {
    // Ten empty replies cover the second read and the retries, so the load cannot recover halfway.
    ASSERT_TRUE(server.script(
        StandinServer::Script(kDefaultPaperPath).body("<resources></resources>").times(10)));
    std::vector<std::pair<bool, bool>> loadingAndError;
    // Each published state is noted as a pair of loading and error, which lets the test check the
    // last thing a listener saw and not just the state afterwards.
    provider.addListener([&](const MachineExamModel&, const MachineExamModel& next) {
        loadingAndError.emplace_back(next.isLoading, next.loadError);
    });
    initData(std::nullopt);
    EXPECT_FALSE(provider.state().isLoading);
    EXPECT_TRUE(provider.state().loadError);
    // The first run reads, drops the file and reads it again.
    EXPECT_GE(server.requests(kDefaultPaperPath).size(), 2);
    ASSERT_FALSE(loadingAndError.empty());
    EXPECT_EQ(loadingAndError.back(), std::make_pair(false, true));
}

TEST_F(MachineExamEntryTest, OnlyCountingWithNoNeedLoadNeverTouchesTheLoadingFlag) {
    // Once raised the flag stays up, so even a short spell of loading between two states is
    // caught.
    bool sawLoading = false;
    provider.addListener([&](const MachineExamModel&, const MachineExamModel& next) {
        sawLoading = sawLoading || next.isLoading;
    });
    initData(std::nullopt, {.onlyLoadRegionList = true, .noNeedLoad = true});
    EXPECT_FALSE(sawLoading);
    EXPECT_EQ(provider.state().defaultChapterCount, 3);
    // The papers were counted but none was opened, so there are no topics.
    EXPECT_TRUE(provider.state().topic.isEmpty());
}

TEST_F(MachineExamEntryTest, AnOrganisationWithoutPapersFallsBackToTheDefaultPapersAndFile) {
    signIn({{"userId", "u42"}, {"duxueUserOrg", 77}});
    // The organisation's file exists but is empty. The paper type asked for is 2, and the state
    // must end with type 0 and the default paper's two topics.
    ASSERT_TRUE(server.script(
        StandinServer::Script(kOrganisationPaperPath).body("<resources></resources>").times(5)));
    initData(std::nullopt, {.praPaperType = 2});
    EXPECT_FALSE(provider.state().loadError);
    EXPECT_EQ(provider.state().paperType, 0);
    EXPECT_FALSE(provider.state().isDuXuePaper);
    EXPECT_EQ(provider.state().topic.size(), 2);
    EXPECT_GE(server.requests(kDefaultPaperPath).size(), 1);
}

TEST_F(MachineExamEntryTest, AnOrganisationLearnerGetsAnOrganisationPaper) {
    signIn({{"userId", "u42"}, {"duxueUserOrg", 77}});
    // 0.6 of two papers is 1.2, so the second one is chosen, index 1.
    chance = FixedRandomSource(0.6);
    initData(std::nullopt);
    const MachineExamModel& state = provider.state();
    EXPECT_FALSE(state.loadError);
    EXPECT_EQ(state.paperType, 2);
    EXPECT_EQ(state.duXueChapterCount, 2);
    EXPECT_EQ(state.titleRegion, QStringList({"机构试卷一", "机构试卷二"}));
    EXPECT_TRUE(state.isDuXuePaper);
    EXPECT_EQ(state.currentChapterIndex, 1);
    EXPECT_EQ(state.topic, QStringList({"机构话题三", "机构话题四"}));
    const auto requests = server.requests(kOrganisationPaperPath);
    ASSERT_GE(requests.size(), 1);
    // The request carries the provider's time as its query, here the fixed clock value.
    EXPECT_EQ(requests[0].toObject().value("query").toString(), "t=1700000000000");
}

TEST_F(MachineExamEntryTest, ARegionalPaperCarriesItsLabel) {
    // 0.9 of three papers is 2.7, so index 2 is drawn, and its label counts from 1: hunan-3. The
    // shown index is 2000 for this paper, so the label is what tells which regional paper it is.
    chance = FixedRandomSource(0.9);
    initData(QStringLiteral("湖南"), {.praPaperType = 1});
    const MachineExamModel& state = provider.state();
    EXPECT_FALSE(state.loadError);
    EXPECT_EQ(state.paperType, 1);
    EXPECT_EQ(state.regionChapterCount, 3);
    EXPECT_EQ(state.cachedRegion, QStringLiteral("湖南"));
    EXPECT_EQ(state.currentChapterIndex, 2000);
    EXPECT_EQ(state.regionTestIndex, QStringLiteral("hunan-3"));
    EXPECT_EQ(state.topic, QStringList({"湖南话题五", "湖南话题六"}));
}

TEST_F(MachineExamEntryTest, ALockedPaperComesBackAndAGivenIndexRemovesTheLock) {
    // The lock is written through a separate service on the same session store, which is where the
    // provider finds it.
    LockService locks(sessionStore());
    locks.lockRegionChapter(QStringLiteral("hunan-12"));
    initData(QStringLiteral("湖南"));
    EXPECT_FALSE(provider.state().isRandomExam);
    // There are three regional papers, so the locked twelfth is clamped to the last one and its
    // topics appear. The label is kept as it was locked.
    EXPECT_EQ(provider.state().regionTestIndex, QStringLiteral("hunan-12"));
    EXPECT_EQ(provider.state().topic, QStringList({"湖南话题五", "湖南话题六"}));

    // Asking for a definite paper overrides the lock and also deletes it from the store, so later
    // loads are random again.
    initData(QStringLiteral("湖南"), {.chapterIndex = 0});
    EXPECT_TRUE(provider.state().isRandomExam);
    EXPECT_FALSE(locks.load().isLocked);
    EXPECT_EQ(provider.state().currentChapterIndex, 0);
}

TEST_F(MachineExamEntryTest, ARegionalLockWithoutARegionEndsInTheErrorState) {
    // Without a region there are no regional papers, so the locked one cannot be chosen. The
    // failure must end in the error state with the loading flag down, not as an exception.
    LockService(sessionStore()).lockRegionChapter(QStringLiteral("hunan-2"));
    initData(std::nullopt);
    EXPECT_TRUE(provider.state().loadError);
    EXPECT_FALSE(provider.state().isLoading);
}

TEST_F(MachineExamEntryTest, LockingTheShownRegionalPaperStoresItsLabel) {
    initData(QStringLiteral("湖南"), {.chapterIndex = 1, .praPaperType = 1});
    ASSERT_EQ(provider.state().regionTestIndex, QStringLiteral("hunan-2"));
    provider.switchRandomChapterMode();
    EXPECT_FALSE(provider.state().isRandomExam);
    // The regional label is stored and the other two kinds are set to -1. Switching a second time
    // removes the lock.
    EXPECT_EQ(LockService(sessionStore()).load(), lockOn(-1, "hunan-2", -1));
    provider.switchRandomChapterMode();
    EXPECT_FALSE(LockService(sessionStore()).load().isLocked);
}

TEST_F(MachineExamEntryTest, TwoQuickPaperSwitchesEndWithTheLaterPaperWhole) {
    // The first load is finished before the listener is added, so the topics it publishes are not
    // counted.
    initData(std::nullopt, {.chapterIndex = 1});
    std::vector<QStringList> publishedTopics;
    provider.addListener([&](const MachineExamModel& previous, const MachineExamModel& next) {
        if (previous.topic != next.topic) {
            publishedTopics.push_back(next.topic);
        }
    });
    // Both switches are started before either is waited for. The earlier one must give way: paper
    // 2 is shown with its own topics and passage, and the topics change once, so nothing of paper
    // 0 was published in between.
    auto first = provider.changeChapter(0);
    auto second = provider.changeChapter(2);
    runToEnd(std::move(first));
    runToEnd(std::move(second));
    EXPECT_EQ(provider.state().currentChapterIndex, 2);
    EXPECT_EQ(provider.state().topic, QStringList({"我的朋友", "难忘的旅行"}));
    EXPECT_EQ(provider.state().articleTitle, QStringLiteral("小河边的春天"));
    ASSERT_EQ(publishedTopics.size(), 1u);
    EXPECT_EQ(publishedTopics[0], provider.state().topic);
}

// Builds a result record with just the fields that decide which paper it belongs to, plus the
// score.
AiPaper machineExamRecord(int64_t testIndex, int64_t type1, QString label, double score) {
    AiPaper record;
    record.testIndex = testIndex;
    record.type1 = type1;
    record.regionTestIndex = std::move(label);
    record.score = score;
    return record;
}

// A default paper is recorded as its index plus 100, so paper 4 is 104. An organisation paper
// keeps index 4 with type 2, and a regional one is told by its label. The record with index 1 and
// type 0 fits neither the default nor the organisation paper of a case and must not be counted.
TEST_F(MachineExamEntryTest, ScoresAndCountsOfEachPaperKind) {
    *globalProvider().read(machineExamResultRecordProvider).machineResultList = {
        machineExamRecord(104, 0, {}, 80),         machineExamRecord(104, 0, {}, 85),
        machineExamRecord(104, 0, {}, 91),         machineExamRecord(4, 2, {}, 60),
        machineExamRecord(2000, 0, "hunan-3", 70), machineExamRecord(2000, 0, "hunan-3", 75),
        machineExamRecord(1, 0, {}, 99),
    };
    // Three scores of 80, 85 and 91 average 85.333 and are rounded to 85.33. Regional index 2 is
    // looked up as hunan-3, where 70 and 75 give 72.5. The tab turns to the learner's own errors
    // when there are records and to the others' when there are none.
    const struct {
        const char* name;
        std::optional<int> index;
        bool isDuXue;
        QString region;
        double average;
        int count;
        WrongTabIndex tab;
    } cases[] = {
        {"default paper 4", 4, false, {}, 85.33, 3, WrongTabIndex::mine},
        {"organisation paper 4", 4, true, {}, 60, 1, WrongTabIndex::mine},
        {"regional paper hunan-3", 2, false, "hunan", 72.5, 2, WrongTabIndex::mine},
        {"default paper without records", 5, false, {}, 0, 0, WrongTabIndex::others},
        {"organisation paper 1 is no default paper", 1, true, {}, 0, 0, WrongTabIndex::others},
        {"no index is paper 0", std::nullopt, false, {}, 0, 0, WrongTabIndex::others},
    };
    for (const auto& c : cases) {
        // The same provider is used throughout, so the later cases also show that an earlier
        // average and count are set back to zero.
        provider.getPaperScoreAndCount(c.index, c.isDuXue, c.region);
        EXPECT_DOUBLE_EQ(provider.state().avgScore, c.average) << c.name;
        EXPECT_EQ(provider.state().testCount, c.count) << c.name;
        EXPECT_EQ(provider.state().currentWrongTabIndex, c.tab) << c.name;
    }
}

TEST_F(MachineExamEntryTest, TheScoreTotalsComeFromTheService) {
    // The totals belong to a user, so the sign-in must come before the request.
    signIn({{"userId", "123"}});
    runToEnd(provider.getMachineExamScoreTotal());
    // The stand-in's two seeded mock exams of that learner.
    EXPECT_EQ(provider.state().machineExamCount, 2);
    EXPECT_DOUBLE_EQ(provider.state().machineExamScore, 82.25);
}

}  // namespace
