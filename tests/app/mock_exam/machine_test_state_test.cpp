/*
 * Checks the state behind a mock exam run: part timings, paper setup, topic choice, text size,
 * clearing and the fetched article parameters. Most tests call the provider's setters and read the
 * result back through state(), whose paper and part records are shared objects, so they can also
 * be changed in place. initData is the hub: it takes in the default part index, the entry page's
 * state, the online parameters and the saved text size, so whatever a test wants it to see has to
 * be set beforehand. The service locator, the preferences and the running score totals live
 * outside the provider, and several tests plant or read values there.
 */
#include <gtest/gtest.h>

#include <QCoroTask>

#include "entity/ai_paper.h"
#include "entity/online_param_model.h"
#include "framework/service_locator.h"
#include "framework/service_settings.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "mock_exam/machine_test_fakes.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_test/machine_test_model.h"
#include "standin_server.h"
#include "support/test_app_context.h"
#include "utils/core_algorithm_util.h"

namespace {

// GoogleTest builds a new fixture object for each test, so a changed clock, paper or part index
// does not reach the next one.
class MachineTestStateTest : public testing::Test {
protected:
    MachineTestFixture f;
    MachineTestProvider& provider() { return *f.provider; }
    // The reference is const but the shared pointers inside it are not deeply so:
    // state().aiPaper->wordScore can still be written, and such a write changes the live paper
    // without any listener being told.
    const MachineTestModel& state() { return f.provider->state(); }
};

// A fast exam ends at part index 2 and a full one at 3, and the same index reads different limits:
// part 0 gives 105 for the fast exam and 210 for the full one. The flag is consulted at each call,
// so flipping it on one model is enough to switch tables.
TEST(MachineTestTimingTest, EachExamKindReadsItsOwnTables) {
    MachineTestModel model;
    model.isFastExam = true;
    EXPECT_EQ(model.lastTestIndex(), 2);
    EXPECT_EQ(model.timeLimit(0), 105);
    EXPECT_EQ(model.timeLimit(2), 240);
    EXPECT_EQ(model.submitDelay(1), 10);
    EXPECT_EQ(model.prepareDuration(0), 9);
    model.isFastExam = false;
    EXPECT_EQ(model.lastTestIndex(), 3);
    EXPECT_EQ(model.timeLimit(0), 210);
    EXPECT_EQ(model.timeLimit(1), 150);
    EXPECT_EQ(model.submitDelay(3), 10);
    EXPECT_EQ(model.prepareDuration(3), 0);
    // Index 4 lies one past the last full part; the lookup answers 0 instead of reading beyond its
    // table.
    EXPECT_EQ(model.timeLimit(4), 0);
}

// The second argument is the fallback, and it replaces the text as a whole. In "12_x_3" two pieces
// are valid numbers, yet the result is 10, 10, 10 and not 12, 10, 3, so a damaged remote value
// cannot mix with built-in ones.
TEST(MachineTestTimingTest, SubmitDelayTextsSplitAtUnderscores) {
    const struct {
        QString text;
        std::vector<int> expected;
    } cases[] = {
        {"8_8_8", {8, 8, 8}},
        {"10_10_10_10", {10, 10, 10, 10}},
        {"12_x_3", {10, 10, 10}},  // not a whole number: the built-in text
        {"", {10, 10, 10}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseMachineSubmitDurations(c.text, "10_10_10"), c.expected)
            << c.text.toStdString();
    }
}

TEST_F(MachineTestStateTest, TheRemoteFastSubmitDelayReachesEveryFastPart) {
    // Has to be registered before initData, which is the call that turns the parameter text into
    // the state's list of delays. Only the fast text is set here, which lets the second half show
    // that the full exam does not pick it up.
    getIt().registerLazySingleton<OnlineParamModel>([] {
        auto params = std::make_unique<OnlineParamModel>(OnlineParamHosts{});
        params->machineFastExamSubmitDuration = "8_8_8";
        return params;
    });
    provider().initData(0, true, std::nullopt, std::nullopt);
    EXPECT_EQ(state().submitDuration, (std::vector<int>{8, 8, 8}));
    // The same provider switches to a full exam: the list is replaced by four tens, with nothing
    // left of the three eights.
    provider().initData(0, false, std::nullopt, std::nullopt);
    EXPECT_EQ(state().submitDuration, (std::vector<int>{10, 10, 10, 10}));
}

// Parts map to the paper's scores by index, 0 to the word score and 3 to the topic score. An index
// outside 0 to 3 gives a null record or an empty optional, which a caller can tell apart from a
// real score of 0.
TEST_F(MachineTestStateTest, PartsAndScoresOutsideTheFourGiveNone) {
    state().aiPaper->wordScore = 91.5;
    state().aiPaper->topicScore = 80.0;
    EXPECT_EQ(provider().getTestSubject(0), state().wordTest);
    EXPECT_EQ(provider().getTestSubject(3), state().topicTest);
    EXPECT_EQ(provider().getTestSubject(4), nullptr);
    EXPECT_EQ(provider().getSubjectScore(0), 91.5);
    EXPECT_EQ(provider().getSubjectScore(3), 80.0);
    EXPECT_EQ(provider().getSubjectScore(-1), std::nullopt);
}

// The quiet period runs from the last tap, even an ignored one. With the first tap at 0 ms, the
// tap at 300 is dropped, and so is the one at 600, since it follows the dropped tap by 300 ms. The
// tap at 1100 comes 500 ms after its predecessor and switches the panel off.
TEST_F(MachineTestStateTest, TextSizeTapsWithin499MsOfTheLastOneAreIgnored) {
    provider().switchChangeTextSize();
    EXPECT_TRUE(state().isShowChangeTextSize);
    f.nowMs += 300;
    provider().switchChangeTextSize();
    f.nowMs += 300;
    provider().switchChangeTextSize();
    EXPECT_TRUE(state().isShowChangeTextSize);
    f.nowMs += 500;
    provider().switchChangeTextSize();
    EXPECT_FALSE(state().isShowChangeTextSize);
}

TEST_F(MachineTestStateTest, InitDataSetsUpANewPaperAndItsRecordingPaths) {
    // Set before initData on purpose: without options the new run starts at this default part,
    // while the options further down override it with 1.
    provider().setDefaultTestIndex(2);
    provider().initData(7, true, std::nullopt, 55);
    const MachineTestModel& model = state();
    const AiPaper& paper = *model.aiPaper;
    // The id joins the user and the clock's milliseconds, so the paper's timeStamp is also the
    // tail of its id.
    EXPECT_EQ(paper.id, QStringLiteral("u100_%1").arg(f.nowMs));
    EXPECT_EQ(paper.timeStamp, f.nowMs);
    EXPECT_EQ(paper.auFormat, QStringLiteral("mp3"));
    EXPECT_EQ(paper.articleTitle, QString());
    EXPECT_EQ(model.articleTest->articleTitle, QString());
    EXPECT_EQ(model.currentTestIndex, 2);
    EXPECT_EQ(provider().chapterIndex(), 7);
    EXPECT_EQ(model.taskId, 55);
    EXPECT_TRUE(model.isFastExam);
    EXPECT_EQ(model.submitDuration, (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(model.selectedTextSize, ChangeTextSize::normal);
    // The recording folder is named after the paper id, which keeps the recordings of two papers
    // apart. The four paths are filled in even though this fast exam stops before the topic part.
    const QString folder = FileUtils::localRootPath() + paper.id + '/';
    EXPECT_EQ(model.wordAudioLocalFilePath, folder + "word.mp3");
    EXPECT_EQ(model.termAudioLocalFilePath, folder + "term.mp3");
    EXPECT_EQ(model.articleAudioLocalFilePath, folder + "article.mp3");
    EXPECT_EQ(model.topicAudioLocalFilePath, folder + "topic.mp3");

    // A second initData on the same provider replaces the first run's values. The article title
    // goes to the paper and to the article part's record, and the two have to agree.
    MachineTestInitOptions options;
    options.currentTestIndex = 1;
    options.isSingleTest = true;
    options.singleTestIndex = 1;
    provider().initData(7, false, QStringLiteral("作品1号"), std::nullopt, options);
    EXPECT_EQ(state().currentTestIndex, 1);
    EXPECT_TRUE(state().isSingleTest);
    EXPECT_EQ(state().aiPaper->articleTitle, QStringLiteral("作品1号"));
    EXPECT_EQ(state().articleTest->articleTitle, QStringLiteral("作品1号"));
}

TEST_F(MachineTestStateTest, ThePaperIsStoredUnderTheKeyTheEntryCountsItBy) {
    // initData consults the entry page's state to decide which kind of paper this is, so setState
    // has to come first in each round.
    MachineExamProvider& entry = globalProvider().readNotifier(machineExamProvider);
    const struct {
        int chapterIndex;
        bool isDuXue;
        QString region;
        MachineExamPaperKey expected;
    } cases[] = {
        {4, false, "", MachineExamPaperKey::defaultPaper(4)},
        {104, false, "", MachineExamPaperKey::defaultPaper(4)},
        {2, true, "", MachineExamPaperKey::organisationPaper(2)},
        {2000, false, "hunan-3", MachineExamPaperKey::regionalPaper("hunan-3")},
    };
    // Chapter 104 and chapter 4 end up under the same default key 4. With the region set, the
    // chapter index 2000 drops out of the key and the region text takes its place. If the stored
    // fields and the key disagreed, the entry page would miss the paper when counting.
    for (const auto& c : cases) {
        MachineExamModel model;
        model.isDuXuePaper = c.isDuXue;
        model.regionTestIndex = c.region;
        entry.setState(model);
        provider().initData(c.chapterIndex, false, std::nullopt, std::nullopt);
        const AiPaper& paper = *state().aiPaper;
        EXPECT_EQ(provider().paperKey(), c.expected) << c.chapterIndex;
        EXPECT_TRUE(c.expected.names(paper)) << c.chapterIndex;
        EXPECT_EQ(paper.testIndex, c.expected.testIndex);
        EXPECT_EQ(paper.type1, c.expected.type1);
    }
}

// These totals are static and outlive a provider. Left alone, the 80 points and the log entry
// planted here would be added to the next exam's calculation.
TEST_F(MachineTestStateTest, InitDataEmptiesTheRunningTotalsOfThePreviousTest) {
    CoreAlgorithmUtil::addSubjectScore(80);
    CoreAlgorithmUtil::calculationLog.push_back(ScoreLog(QStringLiteral("声调")));
    provider().initData(0, false, std::nullopt, std::nullopt);
    EXPECT_EQ(CoreAlgorithmUtil::subjectScoreTotal(), 0);
    EXPECT_TRUE(CoreAlgorithmUtil::calculationLog.empty());
}

TEST_F(MachineTestStateTest, TheChosenTextSizeOutlivesTheRun) {
    provider().changeTextSize(ChangeTextSize::extraLarge);
    EXPECT_EQ(state().selectedTextSize, ChangeTextSize::extraLarge);
    // The number is part of the stored format: renumbering the sizes would make a saved 3 come
    // back as a different size.
    EXPECT_EQ(testPreferences().getInt(PreferenceKeys::testSelectedTextSize), 3);
    provider().clear();
    provider().initData(0, false, std::nullopt, std::nullopt);
    EXPECT_EQ(state().selectedTextSize, ChangeTextSize::extraLarge);
}

// In "machine_exam" the choice is stored as index + 1 with the matching title, so index 1 gives 2.
// In "real_machine_exam" it is 3, both titles are kept and the chosen one goes into its own field.
// The modes also differ for an index past the list: with index 5 the former stores 6 and takes the
// last title, the latter falls back to the first.
TEST_F(MachineTestStateTest, TopicChoiceDependsOnTheMode) {
    const QStringList titles{"我的家乡", "我喜欢的季节"};
    const struct {
        int index;
        QString mode;
        int64_t choose;
        QString title;
        QString title2;
        QString selected;
    } cases[] = {
        {1, "machine_exam", 2, "我喜欢的季节", "", ""},
        {0, "machine_exam", 1, "我的家乡", "", ""},
        {5, "machine_exam", 6, "我喜欢的季节", "", ""},
        {5, "real_machine_exam", 3, "我的家乡", "我喜欢的季节", "我的家乡"},
        {1, "real_machine_exam", 3, "我的家乡", "我喜欢的季节", "我喜欢的季节"},
    };
    for (const auto& c : cases) {
        // Each row begins with a reset paper, so a field that setTopicTitle leaves untouched
        // cannot show an earlier row's title.
        provider().initAiPaper();
        provider().setTopicTitle(titles, c.index, c.mode);
        const AiPaper& paper = *state().aiPaper;
        EXPECT_EQ(paper.topicChoose, c.choose) << c.index << c.mode.toStdString();
        EXPECT_EQ(paper.topicTitle, c.title);
        EXPECT_EQ(paper.topicTitle2, c.title2);
        EXPECT_EQ(paper.topicSelectedTitle, c.selected);
        EXPECT_EQ(state().topicTitles, titles);
    }
}

TEST_F(MachineTestStateTest, SecondsUsedGoToTheRunningPartOnly) {
    provider().setDefaultTestIndex(1);
    provider().updateSubTestTime(42);
    EXPECT_EQ(state().termTest->time, 42);
    EXPECT_NE(state().wordTest->time, 42);
    // Index 5 matches no part, so the 17 seconds are dropped and not credited to the nearest one.
    provider().setDefaultTestIndex(5);
    provider().updateSubTestTime(17);
    for (int part = 0; part < 4; ++part) {
        EXPECT_NE(provider().getTestSubject(part)->time, 17) << part;
    }
}

TEST_F(MachineTestStateTest, ClearKeepsThePaperAndTheTopicRecordingAndTellsNobody) {
    provider().initData(0, false, std::nullopt, 9);
    provider().setDefaultTestIndex(3);
    provider().setInterruptExam(true);
    const auto paper = state().aiPaper;
    const QString topicPath = state().topicAudioLocalFilePath;
    // Holding the old record keeps it alive, so its address cannot be reused and the later pointer
    // comparison really proves a replacement.
    const auto oldTopic = state().topicTest;
    int published = 0;
    provider().addListener([&](const MachineTestModel&, const MachineTestModel&) { ++published; });

    // Clearing is silent and partial. The part index, the interrupt flag and the word and article
    // paths are reset and the part records are replaced, while the paper, the task id and the
    // topic path stay for whoever still needs them.
    provider().clear();
    EXPECT_EQ(published, 0);
    EXPECT_TRUE(state().isCleared);
    EXPECT_EQ(state().currentTestIndex, 0);
    EXPECT_FALSE(state().isInterrupt);
    EXPECT_TRUE(state().wordAudioLocalFilePath.isEmpty());
    EXPECT_TRUE(state().articleAudioLocalFilePath.isEmpty());
    EXPECT_EQ(state().topicAudioLocalFilePath, topicPath);
    EXPECT_EQ(state().aiPaper, paper);
    EXPECT_EQ(state().taskId, 9);
    EXPECT_NE(state().topicTest, oldTopic);
    EXPECT_EQ(state().wordTest->auFormat, QStringLiteral("mp3"));
    EXPECT_EQ(state().topicTest->auFormat, QStringLiteral("wav"));
    EXPECT_EQ(state().termTest->type, 1);

    // The next setter publishes again and also takes back isCleared, so that flag marks the state
    // only until the following change.
    provider().setInterruptExam(true);
    EXPECT_EQ(published, 1);
    EXPECT_FALSE(state().isCleared);
    provider().initData(0, false, std::nullopt, std::nullopt);
    EXPECT_FALSE(state().wordAudioLocalFilePath.isEmpty());
}

// A published state is a shallow copy: the previous and the current model point to the same paper
// and part records. A listener therefore cannot detect a change inside the paper by comparing the
// two, as both show the new value.
TEST_F(MachineTestStateTest, APublishedCopySharesThePaperAndThePartRecords) {
    std::shared_ptr<AiPaper> before;
    std::shared_ptr<TestSubject> beforeWord;
    provider().addListener([&](const MachineTestModel& previous, const MachineTestModel&) {
        before = previous.aiPaper;
        beforeWord = previous.wordTest;
    });
    provider().setReadySpeech(true);
    EXPECT_TRUE(state().isReadySpeech);
    EXPECT_EQ(before, state().aiPaper);
    EXPECT_EQ(beforeWord, state().wordTest);
}

TEST(MachineTestRegistrationTest, TheProviderStartsFromTheRegisteredState) {
    MachineTestFixture f;
    // A default model would not start at part 2, so reading 2 back shows that the provider takes
    // its initial state from the locator.
    getIt().registerLazySingleton<MachineTestModel>([] {
        auto model = std::make_unique<MachineTestModel>();
        model->currentTestIndex = 2;
        return model;
    });
    EXPECT_EQ(globalProvider().read(machineTestProvider).currentTestIndex, 2);
}

TEST(MachineTestArticleParamsTest, TheAnswerIsStoredAndAFailureKeepsTheEarlierList) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    MachineTestFixture f;
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.apiBase = server.baseUrl().toString();
    f.context.useSettings(settings);

    QCoro::waitFor(f.provider->getArticleParams());
    const auto stored = testPreferences().getObjectList();
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->size(), 2u);
    EXPECT_EQ((*stored)[0]["title"], "作品1号");
    EXPECT_EQ((*stored)[1]["param2"], 38);
    EXPECT_EQ(server.requests("/nuvoPay/scores/getArticleParams.do").size(), 1);

    ASSERT_TRUE(server.script(StandinServer::Script("/nuvoPay/scores/getArticleParams.do")
                                  .status(500)
                                  .body(R"({"code":500})")));
    // waitFor rethrows what a coroutine throws, so getting past this line shows that the provider
    // swallows the server error. The two entries stored by the first call remain.
    QCoro::waitFor(f.provider->getArticleParams());
    EXPECT_EQ(testPreferences().getObjectList()->size(), 2u);
}

}  // namespace
