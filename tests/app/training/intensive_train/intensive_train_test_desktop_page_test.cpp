/*
 * Drives the intensive-training page through whole runs, from the model audio to the stored paper,
 * and checks the shared run state, the drawn widgets and the database together. The fixture puts
 * the page on the global run and replaces the scoring engine, the media players and the clock, so
 * a test decides when audio ends and which scores a reading gets. open() shows the page, read()
 * takes one word from its model audio to a result, and compare() plays the two comparison audios
 * that follow while vsResult is on. They have to be called in that order, because they assert the
 * run's status as they go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QFile>
#include <QLabel>
#include <QTest>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "database/test_word_dao.h"
#include "database/train_ai_paper_dao.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "motion_wait.h"
#include "new/base/page_builders/basic_train_result_desktop_page_builder.h"
#include "new/base/page_builders/intensive_train_test_desktop_page_builder.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_desktop_page.h"
#include "page/exam/intensive_train/intensive_train_test/widget/intensive_train_widgets.h"
#include "page/windows/practice/exam_testing.h"
#include "support/basic_train_word_store.h"
#include "support/event_loop_settle.h"
#include "support/leave_doors.h"
#include "support/oss_standin_suite.h"
#include "support/pinned_score_train_engine.h"
#include "training/basic_train_result/basic_train_result_pages_fixture.h"
#include "utils/oss_client.h"
#include "widget/dialog/train/train_dialogs.h"
#include "widget/text/custom_text.h"

namespace {

using Attempt = PinnedScoreTrainEngine::Attempt;

// The result page the run hands over to, as far as this page is concerned.
QWidget* resultPageStandIn() {
    auto* page = new QLabel(QStringLiteral("训练结果"));
    // The full run recognises the result page by this object name once it is on top of the
    // navigator.
    page->setObjectName(QStringLiteral("resultStandIn"));
    return page;
}

// The desktop page over the global run, on the test window's tab navigator, with the engine
// stand-in's pinned scores, the players on fake engines and one virtual clock for the run's
// steps, the players and the result rings.
class IntensiveTrainDesktopPageTest : public BasicTrainResultPagesTest {
protected:
    // The base fixture comes first, since the server, the media scheduler and the test window used
    // below belong to it. The engine, clock, steps and page builders must all be in place before
    // open(), which navigates through the builder registered here. A fatal failure in here makes
    // GoogleTest skip the test body, while TearDown still runs.
    void SetUp() override {
        BasicTrainResultPagesTest::SetUp();
        ServiceSettings settings = TestAppContext::loopbackSettings();
        settings.apiBase = server.baseUrl().toString();
        settings.contentBase = server.baseUrl().toString();
        TestAppContext::current().useSettings(settings);
        OssUtils::setSettings(
            {server.baseUrl(), QStringLiteral("zeltest"), QStringLiteral("cn-hangzhou")});
        ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
        basic_train_word_store::seed();
        // The frequent and the collected words of the store.
        std::vector<TestWord> marked = {storeWord("出生", "chū,shēng"),
                                        storeWord("认真", "rèn,zhēn"), storeWord("学习", "xué,xí"),
                                        storeWord("中", "zhōng")};
        // These marks decide what the full run expects later. The wrong extent of 2 on 出生 is the
        // start of the count that its error tip shows as 4, and 学习, marked as collected, is put
        // back into the queue after a correct reading.
        marked[0].wrongExtent = 2;
        marked[1].wrongExtent = 2;
        marked[2].collect = 1;
        marked[3].collect = 1;
        TestWordDao(appContext().database()).updateTestWords(marked);

        run().setEngine(engine);
        run().setScheduler(&media.scheduler);
        // The application's own steps are kept and only the cue is replaced, by a counter. The
        // lambda captures the fixture, so the steps have to be exchanged again before the fixture
        // is destroyed, which TearDown does.
        IntensiveTrainSteps steps = applicationIntensiveTrainSteps(trainingServices());
        steps.playCue = [this] { ++cues; };
        run().setSteps(steps);
        IntensiveTrainTestDesktopPageBuilder::set(
            [this](const IntensiveTrainTestDesktopPageArgs& args) -> QWidget* {
                return new IntensiveTrainTestDesktopPage(trainingServices(), args,
                                                         media.environment());
            });
        BasicTrainResultDesktopPageBuilder::set(
            [this](const BasicTrainResultDesktopPageArgs& args) -> QWidget* {
                // Keeping the arguments is also the signal that the hand-over happened: the full
                // run waits until this optional holds a value and then compares the paper inside
                // it.
                opened = args;
                return resultPageStandIn();
            });
    }

    // Dialogs and pages go first, while the run still has the engine and clock they were working
    // with. Only then is the global run put back to its defaults. It outlives the fixture, so a
    // scheduler pointer or a step left in it would refer to members of a destroyed test.
    void TearDown() override {
        closeDialogs();
        popToRoot();
        settle();
        run().setEngine(nullptr);
        run().setScheduler(nullptr);
        run().setSteps(applicationIntensiveTrainSteps(trainingServices()));
        BasicTrainResultPagesTest::TearDown();
    }

    static IntensiveTrainTestProvider& run() {
        return globalProvider().readNotifier(intensiveTrainTestProvider);
    }
    // Goes back to the provider on each call, so a check made after a tap or a clock step sees the
    // state of that moment.
    static const IntensiveTrainTestModel& model() { return run().state(); }

    IntensiveTrainTestDesktopPage* open(std::vector<TestWord> words, bool vsResult = true) {
        IntensiveTrainTestDesktopPageArgs args;
        args.intensiveTrainType = IntensiveTrainType::frequent;
        args.title = QStringLiteral("常错字词强化训练");
        args.wordsList = std::make_shared<std::vector<TestWord>>(std::move(words));
        args.vsResult = vsResult;
        args.resultShowTime = 4.7;
        // The test keeps the same shared list that it hands to the page, not a copy. Words the run
        // inserts and collect marks it changes are therefore visible through queue and
        // queueTexts(). Before open() the pointer is null.
        queue = args.wordsList;
        ones().to(IntensiveTrainTestDesktopPageBuilder::pageOf(
            args, QStringLiteral("IntensiveTrainTestDesktopPage")));
        auto* page = waitForTop<IntensiveTrainTestDesktopPage>();
        // A filled dyeList shows that the run has taken up its first word. This waits up to 5 s of
        // real time, unlike the run's own delays, which pass only through advance().
        EXPECT_TRUE(QTest::qWaitFor([] { return !model().dyeList.isEmpty(); }, 5000));
        settle();
        return page;
    }

    // Processes pending shows and events without moving the virtual clock, so timed steps such as
    // the preparation or a result ring stay where they are. Use advance() to get past those.
    void settle() {
        window.settleShows();
        settleEventLoop();
    }

    // The players' loads and the run's steps wait on the virtual clock.
    void advance(qint64 ms) {
        advanceAndSettle(media.scheduler, ms);
        window.settle();
    }

    // The fake engine behind a player of the page.
    static FakeMediaEngine* engineOf(MicAudioPlayer* player) {
        // Gives null both for a missing player and for one whose selected engine is not the fake,
        // so callers need a single check.
        return player ? dynamic_cast<FakeMediaEngine*>(&player->selectedAudioPlayer()) : nullptr;
    }

    // The player under `key` plays its audio to the end.
    void playToEnd(IntensiveTrainTestDesktopPage* page, IntensiveTrainPlayerKey key) {
        FakeMediaEngine* fake = engineOf(page->player(key));
        ASSERT_NE(fake, nullptr);
        // Loading waits on the virtual clock, so time is moved in steps of 100 ms until the fake
        // has been told to play, for at most 100 steps or 10 s of virtual time. Completing the
        // audio earlier would end something that had not started. A failed ASSERT leaves only this
        // helper, and the status checks in read() and compare() then catch the run that stayed
        // behind.
        for (int turn = 0; turn < 100 && !fake->calls.contains("play"); ++turn) {
            advance(100);
        }
        ASSERT_TRUE(fake->calls.contains("play"));
        fake->complete();
        settle();
    }

    // From the model audio to the evaluated reading, stopped by the recording button.
    void read(IntensiveTrainTestDesktopPage* page, Attempt attempt,
              const QString& grabPrefix = QString()) {
        // The scores are queued before the recording starts, so they are ready when the stop
        // button triggers the evaluation. One attempt is queued per read().
        engine->attempts.push_back(std::move(attempt));
        ASSERT_EQ(model().currentTrainStatus, TrainStatus::playingSampleAudio);
        if (!grabPrefix.isEmpty()) {
            grab(grabPrefix + QStringLiteral("_playing_sample"));
        }
        playToEnd(page, sampleAudioKey);
        ASSERT_EQ(model().currentTrainStatus, TrainStatus::preparing);
        if (!grabPrefix.isEmpty()) {
            grab(grabPrefix + QStringLiteral("_preparing"));
        }
        // The virtual delays are 1000 ms of preparing and then 1500 ms of pre-recording. The tests
        // that need only the recording state pass both at once with advance(2500).
        advance(1000);
        ASSERT_EQ(model().currentTrainStatus, TrainStatus::preRecording);
        if (!grabPrefix.isEmpty()) {
            grab(grabPrefix + QStringLiteral("_pre_recording"));
        }
        advance(1500);
        ASSERT_EQ(model().currentTrainStatus, TrainStatus::recording);
        if (!grabPrefix.isEmpty()) {
            grab(grabPrefix + QStringLiteral("_recording"));
            // With screenshots on, the unfinished promise holds the evaluation back so that the
            // analyzing state lasts long enough to be checked and grabbed. It has to be set before
            // the stop button is tapped. Finishing it lets the scores through, and resetting it
            // keeps later readings from being tied to it.
            engine->gate = std::make_shared<QPromise<void>>();
            engine->gate->start();
        }
        QWidget* stop = page->actionButton(QStringLiteral("recording"));
        ASSERT_NE(stop, nullptr);
        tapper.tap(stop);
        if (!grabPrefix.isEmpty()) {
            ASSERT_EQ(model().currentTrainStatus, TrainStatus::analyzing);
            grab(grabPrefix + QStringLiteral("_analyzing"));
            engine->gate->finish();
            engine->gate.reset();
        }
        // The evaluation is awaited in real time. The status that follows depends on the run:
        // vsAudio with the comparison on, otherwise a result or finished, so the caller checks
        // which one it is.
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return model().currentTrainStatus != TrainStatus::analyzing; }, 10000));
        settle();
    }

    // The comparison: the model audio, then the own recording.
    void compare(IntensiveTrainTestDesktopPage* page, const QString& grabName = QString()) {
        ASSERT_EQ(model().currentTrainStatus, TrainStatus::vsAudio);
        if (!grabName.isEmpty()) {
            grab(grabName);
        }
        playToEnd(page, vsSampleAudioKey);
        // The flag switches the run from the model audio to the learner's own recording. Checking
        // it between the two playbacks proves the order, and only the end of the second one may
        // leave vsAudio.
        ASSERT_TRUE(model().playMyAudio);
        playToEnd(page, vsMineAudioKey);
        ASSERT_NE(model().currentTrainStatus, TrainStatus::vsAudio);
    }

    QStringList queueTexts() const {
        QStringList texts;
        for (const TestWord& word : *queue) {
            texts << word.word;
        }
        return texts;
    }

    std::shared_ptr<PinnedScoreTrainEngine> engine = std::make_shared<PinnedScoreTrainEngine>();
    std::shared_ptr<std::vector<TestWord>> queue;
    std::optional<BasicTrainResultDesktopPageArgs> opened;
    int cues = 0;
};

TEST_F(IntensiveTrainDesktopPageTest, AFourWordRunGoesThroughEveryStepToTheResultPage) {
    IntensiveTrainTestDesktopPage* page =
        open({storeWord("出生", "chū,shēng"), storeWord("认真", "rèn,zhēn"),
              storeWord("学习", "xué,xí"), storeWord("中", "zhōng")});
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(isExamTesting());
    EXPECT_EQ(page->progressText(), QStringLiteral("1/4"));
    ASSERT_NE(page->wordView(), nullptr);
    EXPECT_EQ(page->wordView()->badgeTexts(0), (QStringList{"声母", "韵母", "声调"}));
    EXPECT_EQ(page->polyphoneBadge(), nullptr) << "出生 has one reading";
    ASSERT_NE(page->collectControl(), nullptr);

    // The first reading: a fair final and a poor tone on 出, read again.
    read(page, {{{95, 70, 30}, {95, 95, 95}}, std::nullopt, false, 1000},
         QStringLiteral("intensive_desktop"));
    compare(page, QStringLiteral("intensive_desktop_vs_audio"));
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::errorResult);
    // Each character gets one digit for its initial, final and tone, in that order. The scores 95,
    // 70 and 30 become 0, 1 and 2, so 出 reads "012", while 生 with three times 95 reads "000".
    EXPECT_EQ(model().dyeList, (QStringList{"012", "000"}));
    // The marks as the page draws them.
    const struct {
        int character;
        QRgb initial;
        QRgb final_;
    } colours[] = {{0, 0xFF203D40, 0xFFFFA501}, {1, 0xFF203D40, 0xFF203D40}};
    // Digit 0 is drawn in the dark colour and digit 1 in orange, so only the final of 出 differs
    // here. The tone has digit 2 but is not part of this colour check.
    for (const auto& c : colours) {
        auto* initial = qobject_cast<CustomText*>(page->wordView()->initialLabel(c.character));
        auto* final_ = qobject_cast<CustomText*>(page->wordView()->finalLabel(c.character));
        ASSERT_TRUE(initial && final_);
        EXPECT_EQ(initial->span().style.color.value_or(QColor()).rgba(), c.initial) << c.character;
        EXPECT_EQ(final_->span().style.color.value_or(QColor()).rgba(), c.final_) << c.character;
    }
    // A frequent word (wrong extent 2) read wrongly once more: the store raises it to 3, the
    // run to 4, and the tip counts the repeated errors.
    EXPECT_EQ(IntensiveTrainTestDesktopPage::errorTipTexts(model()),
              (QStringList{QStringLiteral("连续读错"), QStringLiteral("4"), QStringLiteral("次")}));
    ASSERT_NE(page->actionButton(QStringLiteral("再测一次")), nullptr);
    ASSERT_NE(page->resultRing(), nullptr);
    EXPECT_EQ(page->resultRing()->seconds(), 4) << "4.7 s cut to whole seconds";
    grab(QStringLiteral("intensive_desktop_error_result"));
    // The tap goes to the inner widget named circleTap, not to the button that actionButton()
    // returns. The recording button in read() is tapped directly.
    tapper.tap(page->actionButton(QStringLiteral("再测一次"))->findChild<QWidget*>("circleTap"));
    settle();

    // Read correctly: it comes back at position 2, and its ring moves on by itself.
    read(page, PinnedScoreTrainEngine::uniform(95));
    compare(page);
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::successResult);
    EXPECT_EQ(queueTexts(), (QStringList{"出生", "认真", "出生", "学习", "中"}));
    EXPECT_EQ(page->progressText(), QStringLiteral("1/5")) << "the page's list is the run's";
    grab(QStringLiteral("intensive_desktop_success_result"));
    // The ring was cut to 4 whole seconds, so exactly 4000 ms of virtual time let it run out and
    // bring up index 1 without a tap.
    advance(4000);
    ASSERT_EQ(model().currentWordIndex, 1);

    // Without the comparison from here on.
    run().mutableState().vsResult = false;
    const struct {
        Attempt attempt;
        TrainStatus status;
        QStringList queue;
    } rest[] = {
        {PinnedScoreTrainEngine::uniform(30),
         TrainStatus::errorResult,
         {"出生", "认真", "出生", "学习", "中"}},
        {PinnedScoreTrainEngine::uniform(95),
         TrainStatus::successResult,
         {"出生", "认真", "出生", "学习", "中"}},
        {PinnedScoreTrainEngine::uniform(95),
         TrainStatus::successResult,
         {"出生", "认真", "出生", "学习", "中", "学习"}},
        {PinnedScoreTrainEngine::uniform(70),
         TrainStatus::errorResult,
         {"出生", "认真", "出生", "学习", "中", "学习"}},
        {PinnedScoreTrainEngine::uniform(95),
         TrainStatus::finished,
         {"出生", "认真", "出生", "学习", "中", "学习"}},
    };
    int index = 1;
    // The table starts at index 1 and lists the status and queue expected after each reading. A
    // word put back lands two places on: index 0 went in at 2, and 学习 at index 3 goes in at 5, the
    // end of a five-word list. The second 出生 is read correctly and not added again, and neither
    // are the wrongly read 认真 and 中. A uniform 70 already counts as an error.
    for (const auto& step : rest) {
        SCOPED_TRACE(index);
        ASSERT_EQ(model().currentWordIndex, index);
        read(page, step.attempt);
        EXPECT_EQ(model().currentTrainStatus, step.status);
        EXPECT_EQ(queueTexts(), step.queue);
        // The last word ends in finished, where the way on is 完成训练 and not 下一个, so the loop stops
        // before looking for that button.
        if (step.status == TrainStatus::finished) {
            break;
        }
        if (model().currentWordIndex == 4) {
            // 中 is a polyphone: its badge names one character.
            ASSERT_NE(page->polyphoneBadge(), nullptr);
        }
        tapper.tap(page->actionButton(QStringLiteral("下一个"))->findChild<QWidget*>("circleTap"));
        settle();
        ++index;
    }
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::finished);
    EXPECT_EQ(page->progressText(), QStringLiteral("6/6"));
    grab(QStringLiteral("intensive_desktop_finished"));
    // The id is copied now because the run is reset once the page has gone. It then serves to
    // match the paper handed to the result page and to find the stored one.
    const QString id = model().trainAiPaper->id;

    tapper.tap(page->actionButton(QStringLiteral("完成训练"))->findChild<QWidget*>("circleTap"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return opened.has_value(); }, 20000));
    advance(200);
    settle();
    ASSERT_TRUE(opened->trainAiPaper);
    EXPECT_EQ(opened->trainAiPaper->id, id);
    EXPECT_FALSE(window.overlay->isLoadingShown());
    QLabel* result = waitForTop<QLabel>();
    ASSERT_NE(result, nullptr) << "the result page took its place";
    EXPECT_EQ(result->objectName(), QStringLiteral("resultStandIn"));
    // Closed routes have to be released before the last checks, since the reset of the run and the
    // cleared exam flag come with the page's departure. The database must then hold exactly one
    // paper under the id, so the hand-over stored it once.
    releaseClosedRoutes();
    settle();
    EXPECT_EQ(TrainAiPaperDao(appContext().database()).getTrainAiPaperById(id).size(), 1u);
    EXPECT_TRUE(model().wordsList->empty()) << "the page went and reset the finished run";
    EXPECT_FALSE(isExamTesting());
}

TEST_F(IntensiveTrainDesktopPageTest, BackWhileRecordingDiscardsItAndTheExitQuestionStaysUp) {
    IntensiveTrainTestDesktopPage* page =
        open({storeWord("出生", "chū,shēng"), storeWord("认真", "rèn,zhēn")});
    ASSERT_NE(page, nullptr);
    // A perfect reading is queued although it should never be used: if the recording were
    // evaluated after all, there would be scores to deliver, and the empty dyeWordPinList below
    // would not hold.
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(95));
    playToEnd(page, sampleAudioKey);
    advance(2500);
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::recording);

    page->back();
    settle();
    EXPECT_FALSE(model().training);
    EXPECT_EQ(engine->stops, 1);
    EXPECT_TRUE(model().dyeWordPinList->empty()) << "the recording was discarded";
    ASSERT_TRUE(window.openTags().contains(QString::fromLatin1(kIntensiveTrainExitDialogTag)));
    grab(QStringLiteral("intensive_desktop_exit_dialog"));
    // The overlay returns true, so the back key is consumed by the dialog and does not travel on
    // to the page, yet the dialog stays open. Only its two buttons answer the question.
    EXPECT_TRUE(window.overlay->back());
    settle();
    EXPECT_TRUE(window.openTags().contains(QString::fromLatin1(kIntensiveTrainExitDialogTag)))
        << "the back key leaves it open";

    // "继续训练": the word starts again from its model audio.
    auto* dialog = qobject_cast<BaseDialogDesktopBuilder*>(newestDialog());
    ASSERT_NE(dialog, nullptr);
    // In this dialog the confirm button continues the training and the cancel button leaves it,
    // which is easy to read the wrong way round.
    tapper.tap(dialog->confirmButton());
    EXPECT_TRUE(waitForStillApp());
    settle();
    EXPECT_TRUE(model().training);
    EXPECT_EQ(model().currentTrainStatus, TrainStatus::playingSampleAudio);
    EXPECT_FALSE(window.openTags().contains(QString::fromLatin1(kIntensiveTrainExitDialogTag)));

    // "退出训练" leaves the page; no word was read, so nothing is stored.
    page->back();
    settle();
    // The first dialog was closed by its button, so the newest one has to be looked up again for
    // the second question.
    dialog = qobject_cast<BaseDialogDesktopBuilder*>(newestDialog());
    ASSERT_NE(dialog, nullptr);
    tapper.tap(dialog->cancelButton());
    EXPECT_TRUE(waitForStillApp());
    settle();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !navigator()->canPop(); }, 5000));
    releaseClosedRoutes();
    settle();
    EXPECT_TRUE(TrainAiPaperDao(appContext().database()).getAllTrainAiPaper().empty());
    EXPECT_FALSE(isExamTesting());
}

// A tab change asks the exit question as the back bar does: "继续训练" keeps the tab and starts
// the word again, "退出训练" quits the run and lets the tab go.
TEST_F(IntensiveTrainDesktopPageTest, ATabChangeWhileRecordingAsksTheExitQuestionFirst) {
    IntensiveTrainTestDesktopPage* page =
        open({storeWord("出生", "chū,shēng"), storeWord("认真", "rèn,zhēn")});
    ASSERT_NE(page, nullptr);
    // Takes the button as a pointer to member function, so both answers share the same steps:
    // check that the question is open, find its dialog, tap, and wait for the app to come to rest.
    // The callers check the outcome themselves, because it reaches them through the object that
    // knockOnLeaveDoor() returned.
    const auto answerExitQuestion = [this](QWidget* (BaseDialogDesktopBuilder::*button)() const) {
        ASSERT_TRUE(window.openTags().contains(QString::fromLatin1(kIntensiveTrainExitDialogTag)));
        auto* dialog = qobject_cast<BaseDialogDesktopBuilder*>(newestDialog());
        ASSERT_NE(dialog, nullptr);
        tapper.tap((dialog->*button)());
        EXPECT_TRUE(waitForStillApp());
        settle();
    };
    playToEnd(page, sampleAudioKey);
    advance(2500);
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::recording);

    const auto stay = knockOnLeaveDoor(LeaveDoor::tab, page, navigator());
    settle();
    EXPECT_FALSE(model().training) << "the run waits behind the question";
    // The tab change stays undecided while the question is open. After an answer, answered becomes
    // true and left tells the decision: false for continuing, true for quitting.
    EXPECT_FALSE(stay->answered);
    answerExitQuestion(&BaseDialogDesktopBuilder::confirmButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stay->answered; }, 3000));
    EXPECT_FALSE(stay->left);
    EXPECT_TRUE(model().training);
    EXPECT_EQ(model().currentTrainStatus, TrainStatus::playingSampleAudio);
    EXPECT_EQ(waitForTop<IntensiveTrainTestDesktopPage>(), page);

    // The second attempt comes while the model audio is playing again, so the question is also
    // asked outside a recording.
    const auto leave = knockOnLeaveDoor(LeaveDoor::tab, page, navigator());
    settle();
    answerExitQuestion(&BaseDialogDesktopBuilder::cancelButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return leave->answered; }, 5000));
    EXPECT_TRUE(leave->left);
    EXPECT_FALSE(isExamTesting()) << "the running-test flag would refuse the tab change";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !navigator()->canPop(); }, 5000));
    releaseClosedRoutes();
    settle();
    EXPECT_FALSE(isExamTesting());
}

TEST_F(IntensiveTrainDesktopPageTest, CollectingAWordTheStoreDoesNotHoldAddsItCollected) {
    TestWord outside;
    outside.word = QStringLiteral("森林");
    outside.pinyin = QStringLiteral("sēn,lín");
    outside.type = QStringLiteral("1");
    // Makes sure the word is really absent, because otherwise the test would only show an existing
    // row being updated.
    ASSERT_TRUE(
        TestWordDao(appContext().database()).getTestWords(outside.pinyin, outside.word).empty());
    IntensiveTrainTestDesktopPage* page = open({outside, storeWord("学习", "xué,xí")});
    ASSERT_NE(page, nullptr);
    const auto shownText = [page] {
        QStringList texts;
        // Joins the texts found under the control. The control is fetched from the page on each
        // call, so the lambda does not depend on a widget that a tap may have replaced.
        for (auto* text : page->collectControl()->findChildren<CustomText*>()) {
            texts << text->span().text;
        }
        return texts.join(QString());
    };
    EXPECT_EQ(shownText(), QStringLiteral("收藏"));

    tapper.tap(page->collectControl());
    // The work started by the tap has to finish before the label, the shared list and the database
    // are compared.
    waitForTasks();
    settle();
    EXPECT_EQ(shownText(), QStringLiteral("已收藏"));
    // The mark must arrive in the run's list as well as in the database, and the list is checked
    // through the pointer shared in open().
    EXPECT_EQ((*queue)[0].collect, 1);
    const std::vector<TestWord> stored =
        TestWordDao(appContext().database()).getTestWords(outside.pinyin, outside.word);
    ASSERT_EQ(stored.size(), 1u) << "the collection really holds it";
    EXPECT_EQ(stored.front().collect, 1);
    bool listed = false;
    // Looks for the word in the collected-words query too, so the new row must be found by that
    // listing and not only by its pinyin and text.
    for (const TestWord& word : TestWordDao(appContext().database()).getAllTrainCollectWords()) {
        listed = listed || word.word == outside.word;
    }
    EXPECT_TRUE(listed);

    tapper.tap(page->collectControl());
    waitForTasks();
    settle();
    EXPECT_EQ(shownText(), QStringLiteral("收藏"));
    // Taking the mark away keeps the row and sets collect back to 0. The word stays in the store
    // and is merely no longer collected.
    EXPECT_EQ(TestWordDao(appContext().database())
                  .getTestWords(outside.pinyin, outside.word)
                  .front()
                  .collect,
              0);
}

}  // namespace
