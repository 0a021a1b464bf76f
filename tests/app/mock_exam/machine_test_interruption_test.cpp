/*
 * Checks how a mock exam run reacts when it is broken off, skipped or hit by a speech error, and
 * what it writes to the log, without building a widget. Tests call the provider directly or go
 * through page steps built on it; dialogs land in a recording shell, and a test answers them by
 * calling onPositive or onNegative on the last one. Scripted run steps keep the stops, reading
 * checks and moves to the next part that the code asked for. Delays run on the fixture's clock, so
 * nothing after a pause happens until f.advance reaches it.
 */
#include <gtest/gtest.h>

#include <QCoroFuture>
#include <QCoroTask>
#include <QPromise>
#include <QTest>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "framework/app_context.h"
#include "mock_exam/machine_test_fakes.h"
#include "page/exam/machine_exam/machine_test/machine_test_page_steps.h"
#include "support/clog_tail.h"

namespace {

using Dialog = MachineTestDialog;

class MachineTestInterruptionTest : public testing::Test {
protected:
    MachineTestFixture f;
    ClogTail log;
    MachineTestProvider& provider() { return *f.provider; }
    const MachineTestModel& state() { return f.provider->state(); }
    RecordingMachineTestShell& shell() { return *f.shell; }
    ScriptedMachineTestRunSteps& steps() { return *f.steps; }

    // The test page of a full exam (or a fast one) with a topic title list as its fourth item.
    std::unique_ptr<MachineTestPageSteps> page(bool fastExam = false, bool singleTest = false) {
        MachineTestPageArgs args;
        args.machineChapterIndex = 4;
        args.machineDyeWordPinData.resize(3);
        args.machineIsFastExam = fastExam;
        args.taskId = 12;
        args.isSingleTest = singleTest;
        // The position is the part index: the fourth entry, index 3, holds the two topic titles
        // that a skip later saves. The first two lists can stay empty because these tests read no
        // characters or words.
        args.machineTestContent = {JsonValue(nlohmann::ordered_json::array()),
                                   JsonValue(nlohmann::ordered_json::array()),
                                   JsonValue(nlohmann::ordered_json("短文")),
                                   JsonValue(nlohmann::ordered_json{"我的家乡", "我的朋友"})};
        MachineTestInitOptions options;
        options.isSingleTest = singleTest;
        // The provider is initialised with the same chapter, task and mode as the args before the
        // steps are built on it. Since this resets the run, a test that needs another part index
        // or ready flag sets it after calling page().
        provider().initData(4, fastExam, std::nullopt, 12, options);
        // Both callbacks capture the fixture and only count, so the returned steps must not
        // outlive it.
        return std::make_unique<MachineTestPageSteps>(
            provider(), appContext().tasks(), args, [this] { ++paused; },
            [this] { ++resultsShown; }, true);
    }

    int paused = 0;
    int resultsShown = 0;
};

TEST_F(MachineTestInterruptionTest, LeavingStopsWithoutEvaluationAndAsksOnce) {
    // This local hides the fixture's steps() accessor, which is why the scripted run steps are
    // reached as f.steps from here on.
    auto steps = page();
    provider().setReadySpeech(true);
    steps->onBack();
    EXPECT_EQ(paused, 1);
    EXPECT_TRUE(state().isInterrupt);
    EXPECT_FALSE(state().isReadySpeech);
    ASSERT_EQ(f.steps->stops.size(), 1u);
    // Type -1 stops the recording without naming a part. A submitted part passes its own index
    // instead, such as 0 or 3 in the tests below.
    EXPECT_EQ(f.steps->stops[0].type, -1);
    EXPECT_EQ(shell().count(Dialog::leaveTest), 1);
    EXPECT_EQ(shell().events.mid(0, 2), (QStringList{"notStarted", "tabBar"}));
    EXPECT_EQ(f.steps->checks, 0);
    // The tag is left without its closing bracket so that it matches more than one 08-quitExam
    // line; two are expected.
    EXPECT_EQ(log.linesWith("[MachineExamFlow][08-quitExam").size(), 2);
}

TEST_F(MachineTestInterruptionTest, ContinuingRepeatsThePartOnceTheDialogHasGone) {
    provider().quitExam();
    auto& leave = shell().last();
    leave.onPositive();
    leave.onPositive();  // a double tap
    EXPECT_EQ(shell().events.count("dismissTop"), 1);
    // The interruption ends 500 ms after the dialog is dismissed. Checking at 499 and again one
    // millisecond later pins the delay from both sides.
    f.advance(499);
    EXPECT_TRUE(state().isInterrupt);
    f.advance(1);
    EXPECT_FALSE(state().isInterrupt);
    EXPECT_EQ(log.linesWith("[08-restartExam-end]").size(), 1);
}

TEST_F(MachineTestInterruptionTest, LeavingFromTheDialogLeavesThePage) {
    provider().quitExam();
    shell().last().onNegative();
    EXPECT_EQ(shell().events.last(), "leave");
}

TEST_F(MachineTestInterruptionTest, APausedNoticeQuitsOnceUntilTheAppCameBack) {
    auto steps = page();
    steps->didPageLifecycleChanged(AppLifecycleState::paused);
    steps->didPageLifecycleChanged(AppLifecycleState::paused);
    EXPECT_EQ(shell().count(Dialog::leaveTest), 1);
    steps->didPageLifecycleChanged(AppLifecycleState::inactive);
    EXPECT_EQ(shell().count(Dialog::leaveTest), 1);
    // Only the return to resumed arms the next quit. The repeated paused and the inactive notice
    // before it leave the count at 1, and the paused after it brings it to 2.
    steps->didPageLifecycleChanged(AppLifecycleState::resumed);
    steps->didPageLifecycleChanged(AppLifecycleState::paused);
    EXPECT_EQ(shell().count(Dialog::leaveTest), 2);
    // The five notices are paused, paused, inactive, resumed and paused. Those that open no dialog
    // are logged as well.
    EXPECT_EQ(log.linesWith("didPageLifecycleChanged: ").size(), 5);
}

TEST_F(MachineTestInterruptionTest, AnIncompleteReadingStopsThePartBehindItsDialog) {
    auto steps = page();
    f.steps->readOk = false;
    // With the reading check failing, the task ends before the pause that follows a finished part,
    // so it can be waited for while the virtual clock stands still.
    QCoro::waitFor(steps->stopRecording(true, false, 12));
    EXPECT_EQ(f.steps->stops.back().type, 0);
    // The part was stopped under its own type 0, but its result is not processed. The provider's
    // dialog then decides, and its positive answer restarts the part after the usual 500 ms.
    EXPECT_TRUE(f.steps->subjects.empty());
    provider().showStopDialog();
    EXPECT_TRUE(state().isInterrupt);
    EXPECT_EQ(shell().count(Dialog::incompleteReading), 1);
    shell().last().onPositive();
    f.advance(500);
    EXPECT_FALSE(state().isInterrupt);
}

TEST_F(MachineTestInterruptionTest, AFinishedPartGoesOnAfterItsPauseUnlessThePageWasCleared) {
    auto steps = page();
    // Started as a task rather than waited for, because it suspends for 1500 ms of virtual time
    // that only f.advance can supply.
    appContext().tasks().start(steps->stopRecording(true, false, 12));
    f.advance(0);
    EXPECT_EQ(f.steps->checks, 1);
    ASSERT_EQ(f.steps->subjects.size(), 1u);
    // The values match what page() put in the args: three pin data entries and chapter index 4.
    EXPECT_EQ(f.steps->subjects[0], (std::pair<size_t, int>{3, 4}));
    // The result is shown at once, while the move to the next part waits for the pause.
    EXPECT_EQ(resultsShown, 1);
    EXPECT_TRUE(f.steps->nexts.empty());
    f.advance(1500);
    ASSERT_EQ(f.steps->nexts.size(), 1u);
    EXPECT_EQ(f.steps->nexts[0].taskId, 12);
    EXPECT_EQ(f.steps->nexts[0].options.tips, QStringList{"语速偏慢"});
    EXPECT_EQ(f.steps->nexts[0].options.testContent.size(), 4u);

    appContext().tasks().start(steps->stopRecording(true, false, 12));
    f.advance(0);
    // The clear falls inside the pause of the second run. When that run resumes after 1500 ms it
    // must not call next, so the count stays at the one from the first run.
    provider().clear();
    f.advance(1500);
    EXPECT_EQ(f.steps->nexts.size(), 1u);
}

TEST_F(MachineTestInterruptionTest, TheTopicTooShortDialogAnswersOnce) {
    // Starts as the opposite of the expected answer, so the final false proves that the coroutine
    // wrote it.
    bool answer = true;
    bool done = false;
    // The pointers are parameters, not captures, because a coroutine copies its parameters into
    // its own frame. The variables they point to must still outlive the task.
    auto wait = [](MachineTestProvider* p, bool* answer, bool* done) -> QCoro::Task<void> {
        *answer = co_await p->_showTimeNotEnoughDialog();
        *done = true;
    };
    appContext().tasks().start(wait(&provider(), &answer, &done));
    auto& dialog = shell().last();
    EXPECT_EQ(dialog.dialog, Dialog::topicTooShort);
    dialog.onNegative();
    // The dialog's first answer settles it. The second tap and the later positive one change
    // neither the answer nor the number of dismissals.
    dialog.onNegative();
    dialog.onPositive();
    // The answer resumes the waiting coroutine in a later turn of the loop, so done is read only
    // after this.
    f.advance(0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(state().isInterrupt);
    EXPECT_EQ(shell().events.count("dismissTop"), 1);
    f.advance(500);
    EXPECT_FALSE(state().isInterrupt);

    bool report = false;
    done = false;
    appContext().tasks().start(wait(&provider(), &report, &done));
    shell().last().onPositive();
    f.advance(0);
    EXPECT_TRUE(done);
    EXPECT_TRUE(report);
    // QStringList compares whole entries, so the dismissTop recorded by the negative answer above
    // is not counted as dismiss.
    EXPECT_EQ(shell().events.count("dismiss"), 1);
}

TEST_F(MachineTestInterruptionTest, TheSkipButtonIsOnlyOfferedOnTheTopicOfAFullTest) {
    const struct {
        bool fast;
        bool single;
        int index;
        size_t buttons;
    } cases[] = {
        {false, false, 3, 2}, {false, false, 2, 1}, {true, false, 2, 1}, {false, true, 3, 1}};
    for (const auto& c : cases) {
        auto steps = page(c.fast, c.single);
        provider().setDefaultTestIndex(c.index);
        EXPECT_EQ(steps->action().size(), c.buttons) << c.fast << c.single << c.index;
    }
    auto steps = page();
    EXPECT_EQ(steps->action()[0].icon, "assets/image/exam/actionbar_ic_fontsize.png");
    steps->action()[0].onTap();
    // action() is asked again after the tap, because its items reflect the state at the time of
    // the call.
    EXPECT_EQ(steps->action()[0].icon, "assets/image/exam/actionbar_ic_fontsize_selected.png");
}

TEST_F(MachineTestInterruptionTest, SkippingTheTopicSavesItsTitlesAndGoesOnWithoutAReadCheck) {
    auto steps = page();
    provider().setDefaultTestIndex(3);
    provider().setReadySpeech(true);
    steps->action()[1].onTap();
    EXPECT_EQ(shell().count(Dialog::skipTopic), 1);
    // Opening the dialog already stops the recording with -1 and interrupts the run. Confirming
    // adds a second stop, this time with the topic's type 3 and the skip flag.
    ASSERT_EQ(f.steps->stops.size(), 1u);
    EXPECT_EQ(f.steps->stops[0].type, -1);
    EXPECT_FALSE(state().isReadySpeech);
    EXPECT_TRUE(state().isInterrupt);
    EXPECT_EQ(paused, 1);

    shell().last().onPositive();
    f.advance(0);
    EXPECT_EQ(shell().events.count("loading"), 1);
    // Both titles are stored in list order and topicChoose becomes 3. With a wrong number of
    // titles it stays 0, as SkipTitlesNeedExactlyTwo shows.
    EXPECT_EQ(state().aiPaper->topicChoose, 3);
    EXPECT_EQ(state().aiPaper->topicTitle, "我的家乡");
    EXPECT_EQ(state().aiPaper->topicTitle2, "我的朋友");
    ASSERT_EQ(f.steps->stops.size(), 2u);
    EXPECT_EQ(f.steps->stops[1].type, 3);
    EXPECT_TRUE(f.steps->stops[1].skip);
    EXPECT_EQ(f.steps->checks, 0);
    f.advance(1500);
    ASSERT_EQ(f.steps->nexts.size(), 1u);
    EXPECT_EQ(log.linesWith("[08-showSkipTopicDialog-confirm]").size(), 1);
}

TEST_F(MachineTestInterruptionTest, CancellingTheSkipEndsTheInterruption) {
    // Set by hand because the dialog is opened directly here; in the page's flow the skip button
    // has interrupted the run by then.
    provider().setInterruptExam(true);
    // The empty first argument stands for no save step, which the log line reports as
    // hasSaveResult=false.
    provider().showSkipTopicDialog({}, 12);
    shell().last().onNegative();
    EXPECT_FALSE(state().isInterrupt);
    EXPECT_TRUE(f.steps->nexts.empty());
    const QStringList start = log.linesWith("[08-showSkipTopicDialog-start]");
    ASSERT_EQ(start.size(), 1);
    EXPECT_TRUE(start[0].endsWith(" taskId=12 hasSaveResult=false"));
}

TEST_F(MachineTestInterruptionTest, ASkipWithoutASaveGoesStraightToTheNextStep) {
    provider().showSkipTopicDialog({}, 12);
    shell().last().onPositive();
    f.advance(0);
    EXPECT_EQ(shell().events.count("loading"), 1);
    // The next step is reached after a turn of 0 ms. The 1500 ms pause belongs to the path that
    // saves the topic first.
    ASSERT_EQ(f.steps->nexts.size(), 1u);
    EXPECT_EQ(f.steps->nexts[0].taskId, 12);
}

TEST_F(MachineTestInterruptionTest, SkipTitlesNeedExactlyTwo) {
    provider().initAiPaper();
    provider().setSkipTopicTitles({"我的家乡"});
    EXPECT_EQ(state().aiPaper->topicChoose, 0);
    EXPECT_EQ(log.linesWith("[03-setSkipTopicTitles-invalidCount]").size(), 1);
}

TEST_F(MachineTestInterruptionTest, TheSpeechErrorRetriesThePartOrLeavesTheTest) {
    provider().showSpeechErrorDialog();
    shell().last().onPositive();
    EXPECT_TRUE(state().isInterrupt);
    f.advance(500);
    EXPECT_FALSE(state().isInterrupt);

    // Cleared so that the list below holds just the events of the second dialog, in order.
    shell().events.clear();
    provider().showSpeechErrorDialog();
    shell().last().onNegative();
    EXPECT_EQ(shell().events, (QStringList{"show", "notStarted", "tabBar", "leave"}));
    EXPECT_TRUE(state().isInterrupt);
}

TEST_F(MachineTestInterruptionTest, FlowLinesCarryTheTagInBracketsAndTheirPairs) {
    provider().setInterruptExam(true);
    EXPECT_EQ(log.linesWith("[MachineExamFlow][00-setInterruptExam]"),
              QStringList{"[MachineExamFlow][00-setInterruptExam] isInterrupt=true"});
    provider().initData(3, false, std::nullopt, std::nullopt);
    for (const char* tag : {"[01-initData-start]", "[01-initData-stateReady]", "[01-initData-end]",
                            "[00-initAiPaper-end]"}) {
        EXPECT_EQ(log.linesWith(tag).size(), 1) << tag;
    }
    // initData logs the profile of the run before it, which is an empty object here because no
    // topic was timed.
    EXPECT_EQ(log.linesWith("上一次的机考时间花费 {}").size(), 1);
}

TEST_F(MachineTestInterruptionTest, TheTimingProfileCoversTestsWithATopicOnly) {
    // Sets the clock before writing the tag, since the log takes a step's time from the clock at
    // the moment its tag arrives.
    const auto at = [this](int64_t ms, const char* tag) {
        f.nowMs = ms;
        provider().machineExamFlowClog(tag);
    };
    // Without a topic stop first, these tags record nothing and the route tag prints no summary.
    at(1000, "08-next-calResult-start");
    at(1100, "08-next-machineResultRoute-start");
    EXPECT_TRUE(provider().flowLog().flowTimings().empty());
    EXPECT_TRUE(log.linesWith("机考时间花费 ").isEmpty());

    at(2000, "04-stopRecording-topicStop-start");
    at(2300, "04-stopRecording-topicStop-end");
    at(2400, "04-stopRecording-engineResult-start");
    at(2900, "04-stopRecording-engineResult-end");
    at(3000, "08-next-calResult-start");
    at(3050, "08-next-calResult-end");
    at(3100, "08-next-uploadResult-end");  // its start is missing
    at(3200, "08-next-machineResultRoute-start");
    // The profile is const, so operator[] needs a key that exists; the missing upload entry is
    // therefore asked for with contains.
    const nlohmann::ordered_json& profile = provider().flowLog().flowTimings();
    // The stop is kept as the clock value itself, while the other entries are differences: 2300 -
    // 2000 = 300, 2900 - 2400 = 500 and 3050 - 3000 = 50.
    EXPECT_EQ(profile["命题说话停止录音时间"], 2000);
    EXPECT_EQ(profile["命题说话语音识别结束 花费 (相对于停止录音)"], 300);
    EXPECT_EQ(profile["引擎结束处理命题说话 花费 (相对于开始引擎开始处理)"], 500);
    EXPECT_EQ(profile["结束计算结果 花费 (相对于开始计算)"], 50);
    EXPECT_FALSE(profile.contains("结束上传结果 花费"));
    // The upload end at 3100 has no start to subtract, so it adds one exception line and no entry,
    // and the later tags still work.
    EXPECT_EQ(log.linesWith("machineExamFlowClog exception ").size(), 1);
    // Counted before initData, whose line about the previous run contains the same words.
    EXPECT_EQ(log.linesWith("机考时间花费 {").size(), 1);

    provider().initData(0, false, std::nullopt, std::nullopt);
    EXPECT_TRUE(provider().flowLog().flowTimings().empty());
    EXPECT_EQ(provider().flowLog().topicStopTime(), 0);
    EXPECT_EQ(log.linesWith("上一次的机考时间花费 {\"命题说话停止录音时间\":2000").size(), 1);
}

QCoro::Task<std::optional<QString>> fixtureDeviceCode() {
    co_return QStringLiteral("DEV-7F3A-99120");
}

// Stays suspended until the holder is destroyed, which finishes the promise. The connection shares
// ownership of the promise, so it lives as long as it may still have to be finished.
QCoro::Task<std::optional<QString>> neverAnsweringDeviceCode(QObject* holder) {
    auto promise = std::make_shared<QPromise<void>>();
    QObject::connect(holder, &QObject::destroyed, [promise] { promise->finish(); });
    promise->start();
    QFuture<void> never = promise->future();
    co_await never;
    co_return std::nullopt;
}

TEST_F(MachineTestInterruptionTest, TheSupportLineMasksThePhoneAndTheDeviceCode) {
    provider().setSupportSources(
        [] {
            return MachineTestSupportUser{"u100", "小明", "13812345678"};
        },
        fixtureDeviceCode);
    provider().initData(0, false, std::nullopt, std::nullopt);
    // The line breaks, tab and double blank test the folding of white space, and the 800 letters
    // test the length limit.
    const QString longResult = QString(" Error:\n\t engine  ") + QString(800, u'x');
    QCoro::waitFor(provider()._clogDesktopSpeechRetry(longResult));
    const QStringList lines = log.linesWith("[desktop-speech-retry]");
    ASSERT_EQ(lines.size(), 1);
    const QString& line = lines[0];
    EXPECT_TRUE(
        line.startsWith("[MachineExamFlow][desktop-speech-retry] retryCount=1 userId=u100 "
                        "userName=小明 phone=***5678 deviceCode="));
    EXPECT_FALSE(line.contains("13812345678"));
    EXPECT_FALSE(line.contains("DEV-7F3A-99120"));
    EXPECT_TRUE(
        line.contains(" deviceCode=" + MachineExamFlowLog::deviceCodeHash("DEV-7F3A-99120") +
                      " currentTestIndex=0 aiPaperId=" + state().aiPaper->id));
    // The 8 is the length of " result=". As the result is the last field, the rest of the line is
    // its value.
    const QString result = line.mid(line.indexOf(" result=") + 8);
    // Folding leaves the 15 characters " Error: engine " with the leading blank kept, so the 500
    // that remain hold 485 of the 800 letters.
    EXPECT_EQ(result.size(), 500);
    EXPECT_TRUE(result.startsWith(" Error: engine xxx"));
    EXPECT_EQ(provider().desktopSpeechRetryCount(), 1);
}

TEST_F(MachineTestInterruptionTest, ADeviceCodeThatNeverComesIsReportedAfterFiveSeconds) {
    QObject holder;
    provider().setSupportSources(
        [] {
            return MachineTestSupportUser{"u100", "", ""};
        },
        [&holder] { return neverAnsweringDeviceCode(&holder); });
    bool done = false;
    auto run = [](MachineTestProvider* p, bool* done) -> QCoro::Task<void> {
        co_await p->_clogDesktopSpeechRetry(QStringLiteral("Error: timeout"));
        *done = true;
    };
    appContext().tasks().start(run(&provider(), &done));
    // The wait for the device code gives up at 5000 ms: nothing is finished at 4999, and one
    // millisecond more writes the line with the timeout text in place of a hash.
    f.advance(4999);
    EXPECT_FALSE(done);
    f.advance(1);
    EXPECT_TRUE(done);
    const QStringList lines = log.linesWith("[desktop-speech-retry]");
    ASSERT_EQ(lines.size(), 1);
    // An empty phone number stays empty and gets no mask.
    EXPECT_TRUE(lines[0].contains(" phone= deviceCode=获取失败:超时 "));
}

}  // namespace
