/*
 * Drives the reading test provider against an engine with pinned answers: starting, stopping with
 * and without evaluation, overlapping stops, restarting, clearing, and the dialogs for errors and
 * for leaving. A test queues in attempts what the engine is to answer, starts a recording, and
 * gets the stop's characters or failure back as a StopOutcome. Where a stop has to stay open, a
 * promise set as the engine's gate holds it until the test finishes the promise. Work started as a
 * task needs settle before its results are read. Counts are booked in the TestSubject and speeds
 * in the AiPaper, and clear begins both anew.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>

#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "normal_exam/normal_exam_test/normal_exam_test_fixture.h"
#include "support/test_app_context.h"

namespace {

using std::chrono::milliseconds;

// Gives an empty object when the file is missing and also when its content is not a JSON object,
// so callers check for emptiness or for a key before relying on it.
QJsonObject storedStopResult() {
    QFile file(ArticleReadingTestProvider::stopResultPath());
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Keeps what a stop that nobody awaits directly came to.
QCoro::Task<void> keepOutcome(ArticleReadingTestProvider& engine, int type,
                              std::shared_ptr<NormalExamTestEngineTest::StopOutcome> into) {
    *into = co_await NormalExamTestEngineTest::stopOutcome(engine, type);
}

}  // namespace

TEST_F(NormalExamTestEngineTest, AStopWithNothingRecordedAnswersEmptyAndAsksNothing) {
    // No recording was started, so the stop has nothing to hand to the engine; this is an empty
    // result and not a failure.
    const StopOutcome outcome = stop(2);
    EXPECT_FALSE(outcome.failure);
    EXPECT_TRUE(outcome.chars.empty());
    EXPECT_EQ(engine->stops, 0);
    EXPECT_TRUE(speechErrors.empty());
}

TEST_F(NormalExamTestEngineTest, ARecordingGoesToTheRecordingsRootAndItsEvaluationIsCounted) {
    // Stored before the item is set up, so that the set-up can pick it up; the stored 2 comes back
    // as the large text size.
    testPreferences().putInt(PreferenceKeys::testSelectedTextSize, 2);
    const DyeWordPinList marks = normalExamWords({{"朋友", "péng,yǒu"}, {"学习", "xué,xí"}});
    readWords(marks, {{90, 90, 90}});

    ASSERT_EQ(engine->paths.size(), 1);
    EXPECT_EQ(engine->paths.front(), FileUtils::recordingsRoot() + paper().id + ".mp3");
    EXPECT_EQ(ArticleReadingTestProvider::recordingPathOf(paper().id), engine->paths.front());
    EXPECT_EQ(engine->types, std::vector<int>{1});
    EXPECT_FALSE(provider->isRecording());
    EXPECT_EQ(model().selectedTextSize, ChangeTextSize::large);
    EXPECT_EQ(model().chapterIndex, 3);
    EXPECT_EQ(model().taskId, 42);
    EXPECT_EQ(model().testTimeParams, QStringList({"2", "1", "5", "0.2", "30"}));
    EXPECT_EQ(model().testChars.size(), 4u) << "one evaluated character per syllable";

    // The counts and figures come from the engine's answer, which is kept on disk.
    const QJsonObject answer = storedStopResult();
    ASSERT_FALSE(answer.isEmpty());
    const TestSubject& subject = *model().testSubject;
    // The count is the length of the recognised text, so a hypothesis of four Chinese characters
    // books 4.
    EXPECT_EQ(subject.realReadCountSub, answer["hypothesis"].toString().size());
    // The engine gives milliseconds, while the subject keeps seconds with one decimal: a waveTime
    // of 5400 becomes 5.4.
    EXPECT_DOUBLE_EQ(subject.realReadTimeSub,
                     FixNumber::fixNumber(answer["waveTime"].toDouble() / 1000, 1));
    EXPECT_EQ(provider->lastPauseTimes(),
              std::llround(answer["fluency"].toObject()["pause"].toDouble()));
    EXPECT_EQ(provider->lastFluency(),
              std::llround(answer["fluency"].toObject()["overall"].toDouble()));
    // Rounded to a whole number but still held as a floating-point value, hence the cast back to
    // double.
    EXPECT_EQ(provider->lastSnr(),
              double(std::llround(answer["audioInfo"].toObject()["snr"].toDouble())));
    EXPECT_EQ(paper().speed2, subject.getReadSpeed());
    EXPECT_GT(subject.score, 0);
}

TEST_F(NormalExamTestEngineTest, UnusableEngineAnswersShowTheErrorDialogAndFail) {
    const struct {
        const char* name;
        QString answer;
        bool fileWritten;
    } cases[] = {
        {"an engine error", QStringLiteral("Error: evaluation timeout"), true},
        {"no answer", QString(), false},
        {"not JSON", QStringLiteral("<html>busy</html>"), true},
        {"JSON but no object", QStringLiteral("null"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed in each round, so the check for the file sees what this answer wrote and not the
        // answer of the case before.
        QFile::remove(ArticleReadingTestProvider::stopResultPath());
        speechErrors.clear();
        provider->initData(1);
        engine->attempts.push_back({{}, c.answer, false, 1000});
        provider->startRecording(twoWordsReference(), 1);
        const StopOutcome outcome = stop(1);
        ASSERT_TRUE(outcome.failure);
        EXPECT_FALSE(provider->isRecording());
        EXPECT_FALSE(provider->isStopping());
        EXPECT_EQ(speechErrors.size(), 1u);
        EXPECT_EQ(QFileInfo::exists(ArticleReadingTestProvider::stopResultPath()), c.fileWritten)
            << "the answer is kept before it is judged";
        // realReadCount is the total over booked readings; it has to stay 0 because an unusable
        // answer must not count as a reading.
        EXPECT_EQ(model().testSubject->realReadCount, 0) << "no reading is booked";
    }
}

TEST_F(NormalExamTestEngineTest, TheErrorDialogRetriesTheItemOrLeavesTheTest) {
    engine->attempts.push_back({{}, QStringLiteral("Error: evaluation timeout"), false, 1000});
    provider->initData(2);
    provider->startRecording(twoWordsReference(), 2);
    ASSERT_TRUE(stop(2).failure);
    ASSERT_EQ(speechErrors.size(), 1u);
    // Retrying marks the item as interrupted and raises the reset count, which is how a fresh
    // start of the item is announced in the state.
    speechErrors.front().onRetry();
    settle();
    EXPECT_TRUE(model().isInterrupt);
    EXPECT_EQ(model().resetTestStatus, 1);

    // A page is opened first, so that leaving has something to close and the empty list at the end
    // means something.
    ones().to([] { return new QWidget; });
    settle();
    ASSERT_EQ(ones().pageNames().size(), 1);
    speechErrors.front().onExit();
    settle();
    EXPECT_TRUE(ones().pageNames().isEmpty()) << "the test page is left";
}

TEST_F(NormalExamTestEngineTest, AFailingEngineStopFailsOnlyAStopThatEvaluates) {
    // A type of -1 stops without evaluation. Such a stop needs nothing from the engine's answer,
    // so the engine's failure is not passed on, whereas a stop for type 2 can't deliver its
    // characters and fails.
    for (const int type : {-1, 2}) {
        SCOPED_TRACE(type);
        engine->attempts.push_back({{}, std::nullopt, true, 1000});
        provider->startRecording(twoWordsReference(), 2);
        const StopOutcome outcome = stop(type);
        EXPECT_EQ(outcome.failure.has_value(), type != -1);
        EXPECT_TRUE(outcome.chars.empty());
        // Recording must end in both cases; otherwise the next round would start on top of an
        // unfinished one.
        EXPECT_FALSE(provider->isRecording());
    }
}

TEST_F(NormalExamTestEngineTest, StopsDuringAStopShareItsResultAndTheEngineStopsOnce) {
    provider->initData(2);
    // Holds the engine's stop open, so that the three stops below overlap. The promise has to be
    // started before it can be finished.
    engine->gate = std::make_shared<QPromise<void>>();
    engine->gate->start();
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(85));
    provider->startRecording(twoWordsReference(), 2);
    auto first = std::make_shared<StopOutcome>();
    auto second = std::make_shared<StopOutcome>();
    auto withoutEvaluation = std::make_shared<StopOutcome>();
    // Started as tasks and not awaited: waiting for the first one here would never end, since the
    // gate is opened only further down.
    appContext().tasks().start(keepOutcome(*provider, 2, first));
    appContext().tasks().start(keepOutcome(*provider, 2, second));
    appContext().tasks().start(keepOutcome(*provider, -1, withoutEvaluation));
    // Lets the started tasks run up to the closed gate, so that the stop is under way when it is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(provider->isStopping());
    engine->gate->finish();
    settle();

    EXPECT_EQ(engine->stops, 1);
    ASSERT_EQ(first->chars.size(), 4u);
    EXPECT_EQ(second->chars.size(), first->chars.size());
    // A stop without evaluation that joins one with evaluation gets the shared characters, while
    // the same call on its own returns none.
    EXPECT_EQ(withoutEvaluation->chars.size(), first->chars.size());
    const TestSubject& subject = *model().testSubject;
    EXPECT_GT(subject.realReadCountSub, 0);
    // The total equals the single reading's count. Had each of the three stops booked the reading,
    // the total would be three times as large.
    EXPECT_EQ(subject.realReadCount, subject.realReadCountSub) << "the reading is booked once";
    EXPECT_TRUE(stop(2).chars.empty()) << "a stop after the shared one has nothing to stop";
    EXPECT_EQ(engine->stops, 1);
}

TEST_F(NormalExamTestEngineTest, AStopWithoutEvaluationStillKeepsTheEngineAnswer) {
    provider->initData(2);
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(70));
    provider->startRecording(twoWordsReference(), 2);
    // Given a value other than 0, so that the check below shows the stop set it back.
    provider->setTimeSpent(12);
    const StopOutcome outcome = stop(-1);
    EXPECT_FALSE(outcome.failure);
    EXPECT_TRUE(outcome.chars.empty());
    EXPECT_EQ(engine->stops, 1);
    EXPECT_TRUE(storedStopResult().contains("hypothesis"));
    EXPECT_EQ(provider->timeSpent(), 0);
    // No value, as opposed to 0: the figure is taken from an answer only when it is evaluated.
    EXPECT_EQ(provider->lastSnr(), std::nullopt);
    EXPECT_EQ(model().testSubject->realReadCount, 0) << "nothing is evaluated";
}

TEST_F(NormalExamTestEngineTest, ARestartStopsTheRecordingUnevaluatedAndRaisesTheRestartCount) {
    provider->initData(1);
    int published = 0;
    provider->addListener(
        [&published](const ArticleReadingTestModel& before, const ArticleReadingTestModel& after) {
            // Counts the state changes that raise the reset count by exactly one; other changes
            // add nothing. A total of 1 shows that listeners saw the restart once.
            published += after.resetTestStatus == before.resetTestStatus + 1 ? 1 : 0;
        });
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(70));
    provider->startRecording(twoWordsReference(), 1);
    provider->setTimeSpent(9);
    appContext().tasks().start(provider->restartTest());
    settle();
    EXPECT_EQ(model().resetTestStatus, 1);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(engine->stops, 1);
    EXPECT_FALSE(provider->isRecording());
    EXPECT_EQ(provider->timeSpent(), 0);
    EXPECT_TRUE(model().testChars.empty());
    EXPECT_FALSE(window.overlay->isLoadingShown());
}

TEST_F(NormalExamTestEngineTest, LeavingInTheFirstSecondsIsOnlyToldAndADoubleAnswerActsOnce) {
    // The limit lies between 2 and 3: at 2 the learner just gets the toast, at 3 the dialog asks
    // for confirmation.
    provider->setTimeSpent(2);
    provider->showDeskTopInterruptDialog(QStringLiteral("测试时间过短"));
    window.settleShows();
    EXPECT_EQ(toasts, QStringList{QStringLiteral("测试时间过短")});
    EXPECT_FALSE(window.openTags().contains(ArticleReadingTestProvider::kInterruptDialogTag));

    provider->setTimeSpent(3);
    provider->showDeskTopInterruptDialog(QStringLiteral("测试时间过短"));
    window.settleShows();
    ASSERT_TRUE(window.openTags().contains(ArticleReadingTestProvider::kInterruptDialogTag));
    BaseDialogDesktopBuilder* dialog = nullptr;
    // The dialog's content may be the builder itself or a widget that wraps it, so the cast is
    // tried first and the children are searched after that.
    for (const DialogOverlay::DialogInfo& info : window.overlay->dialogs()) {
        if (info.tag == ArticleReadingTestProvider::kInterruptDialogTag) {
            dialog = qobject_cast<BaseDialogDesktopBuilder*>(info.content);
            if (!dialog) {
                dialog = info.content->findChild<BaseDialogDesktopBuilder*>();
            }
        }
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->options().title, QStringLiteral("确定现在退出考试？"));
    EXPECT_EQ(dialog->options().positiveLabel, QStringLiteral("继续考试"));
    EXPECT_EQ(dialog->options().negativeLabel, QStringLiteral("退出考试"));

    // A copy of the options, so the callbacks can still be called after the dialog has closed, as
    // happens with onClose further down.
    const BaseDialogDesktopOptions answers = dialog->options();
    // Three answers in a row stand for a double click and a change of mind. Only the first may
    // act, so the reset count ends at 1 and stays there.
    answers.onConfirm();
    answers.onConfirm();
    answers.onCancel();
    settle();
    EXPECT_EQ(model().resetTestStatus, 0) << "the answer waits until the dialog has gone";
    scheduler->advance(milliseconds(ArticleReadingTestProvider::kInterruptActionDelayMs));
    settle();
    EXPECT_EQ(model().resetTestStatus, 1);
    EXPECT_FALSE(window.openTags().contains(ArticleReadingTestProvider::kInterruptDialogTag));
    // Closing after an answer was given must not count as another answer, even once more time has
    // passed.
    answers.onClose();
    scheduler->advance(milliseconds(1000));
    settle();
    EXPECT_EQ(model().resetTestStatus, 1);
}

TEST_F(NormalExamTestEngineTest, EachItemKindBooksItsSpeedIntoItsOwnSlot) {
    const struct {
        int type;
        // A pointer to a member, so the table can name the speed field expected for each type.
        // Types without a slot of their own, here 5 and -1, fall back to the first.
        int64_t AiPaper::*slot;
    } cases[] = {{0, &AiPaper::speed1}, {1, &AiPaper::speed2}, {2, &AiPaper::speed3},
                 {3, &AiPaper::speed4}, {5, &AiPaper::speed1}, {-1, &AiPaper::speed1}};
    int64_t AiPaper::*const speedFields[] = {&AiPaper::speed1, &AiPaper::speed2, &AiPaper::speed3,
                                             &AiPaper::speed4};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Begins a new paper, so that speeds booked in earlier rounds don't show up in the slots
        // expected to be 0.
        provider->clear();
        provider->setupReadCountAndReadTime(12, c.type, 5.4);
        const TestSubject& subject = *model().testSubject;
        EXPECT_EQ(subject.realReadCountSub, 12);
        EXPECT_DOUBLE_EQ(subject.realReadTimeSub, 5.4);
        // All four slots are checked, so a speed written to an additional slot fails as well as
        // one written to the wrong slot.
        for (int64_t AiPaper::*slot : speedFields) {
            EXPECT_EQ(paper().*slot, slot == c.slot ? subject.getReadSpeed() : 0);
        }
    }
}

TEST_F(NormalExamTestEngineTest, ClearEndsARecordingUnderWayAtTheEngine) {
    provider->initData(2, QStringLiteral("春"));
    provider->startRecording(twoWordsReference(), 2);
    ASSERT_TRUE(provider->isRecording());
    provider->clear();
    // clear returns before the engine has necessarily stopped, so the pending work has to end
    // before the stops are counted.
    settle();
    EXPECT_FALSE(provider->isRecording());
    EXPECT_EQ(engine->stops, 1) << "the microphone is not left on";
    EXPECT_EQ(model().testSubject->realReadCount, 0) << "the new item books nothing of it";
}

TEST_F(NormalExamTestEngineTest, ClearStartsANewItemAndPaperAndDropsALateStop) {
    provider->initData(2, QStringLiteral("春"));
    engine->gate = std::make_shared<QPromise<void>>();
    engine->gate->start();
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(85));
    provider->startRecording(twoWordsReference(), 2);
    const QString oldPaper = paper().id;
    // Holding the old item keeps its memory in use, so the new item can't get the same address and
    // the comparison of pointers below is reliable.
    const auto oldItem = model().testSubject;
    auto late = std::make_shared<StopOutcome>();
    appContext().tasks().start(keepOutcome(*provider, 2, late));
    // Brings the stop as far as the closed gate, so that clear comes in the middle of it.
    QCoreApplication::processEvents();
    provider->clear();
    // Checked while the gate is still closed: clear must free the provider at once and not wait
    // for the engine.
    EXPECT_FALSE(provider->isRecording());
    EXPECT_FALSE(provider->isStopping());
    EXPECT_NE(model().testSubject, oldItem);
    EXPECT_EQ(model().testSubject->encode, 100);
    EXPECT_EQ(model().testSubject->auFormat, QStringLiteral("mp3"));
    EXPECT_EQ(model().textType, 2) << "kept until the next test sets it";
    engine->gate->finish();
    settle();
    // The late stop ends without characters, because its item is no longer the current one;
    // handing them on would credit the new item with the old reading.
    EXPECT_TRUE(late->chars.empty());
    EXPECT_EQ(model().testSubject->realReadCount, 0) << "the new item books nothing of it";
    EXPECT_TRUE(oldPaper.startsWith(kNormalExamUser + u'_'));
}
