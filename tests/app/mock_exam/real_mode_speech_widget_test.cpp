/*
 * Shows the topic view on a page of fixed size and checks what the learner sees against the room
 * and test state in the global providers. Clicks go through Qt as real mouse events, while the
 * view's timers move only with the manual scheduler and the cue runs on a second, separate clock.
 * Each test opens the view after the fixture has put a fresh provider container in place, and the
 * view has to be gone before the fixture waits for the remaining tasks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include <QCoreApplication>
#include <QPalette>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_audio_record/du_cue_player.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_provider.h"
#include "page/exam/machine_exam/real_mode_exam/widget/real_mode_speech_widget.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/fake_speech_host.h"
#include "support/manual_delay_scheduler.h"
#include "support/test_app_context.h"

namespace {

// The exam room's topic view on a desktop test page's content area, on hand-driven timers, with
// the cue on a fake player.
class RealModeSpeechWidgetTest : public testing::Test {
protected:
    RealModeSpeechWidgetTest() : context(ownedScheduler(scheduler)) {
        // A fresh container for each test, since room and test state live in it and would
        // otherwise carry over.
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        appContext().state<DuCuePlayer>([this] {
            return std::make_unique<DuCuePlayer>(engines.factory(), mediaScheduler,
                                                 appContext().tasks());
        });
        page.resize(900, 640);
        page.setAutoFillBackground(true);
        QPalette white = page.palette();
        white.setColor(QPalette::Window, Qt::white);
        page.setPalette(white);
        new QVBoxLayout(&page);
    }

    ~RealModeSpeechWidgetTest() override {
        // The view goes first so that its timers cannot start new work during the wind-down. If a
        // test has deleted it already, the QPointer is null and this does nothing.
        delete view.data();
        // The room's delayed publications end within their 200 ms.
        advance(1000);
        turnClock(mediaScheduler, 1000);
        // Tasks still running could reach the fake engines and scheduler, which are members and
        // are destroyed right after this body.
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    }

    void open() {
        view = new RealModeSpeechWidget(
            {QStringLiteral("我的家乡"), QStringLiteral("我的朋友")}, [this] { ++speeches; },
            installedMockExamServices(), &page);
        page.layout()->addWidget(view);
        page.show();
        // Lets the page be laid out, so that the options have their real sizes before a test
        // clicks at their centres.
        QCoreApplication::processEvents();
    }

    // Runs the timers due within `ms` and the work they hand to the event loop.
    void advance(int ms) {
        scheduler->advance(std::chrono::milliseconds(ms));
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
        }
    }

    // `shown` is a position among the options on screen, not a topic index: once topic 1 is chosen
    // it is the only one left and sits at position 0.
    void tapOption(int shown) {
        TapTarget* option = view->options().at(shown);
        QTest::mouseClick(option, Qt::LeftButton, {}, option->rect().center());
    }

    RealModeExamProvider& room() { return globalProvider().readNotifier(realModeExamProvider); }
    const RealModeExamModel& roomState() { return room().state(); }
    QString registeredTopic() {
        return globalProvider()
            .read(machineTestProvider)
            .aiPaper->topicSelectedTitle.value_or(QString());
    }
    // The topic indexes shown, and whether each carries the check mark.
    std::vector<std::pair<int, bool>> shownOptions() const {
        std::vector<std::pair<int, bool>> shown;
        for (const QPointer<TapTarget>& option : view->options()) {
            const auto* mark = option->findChild<ImageItem*>();
            // An option without any image counts as unmarked.
            shown.emplace_back(option->property("topicIndex").toInt(),
                               mark && mark->source() == RealModeSpeechWidget::kChosenIcon);
        }
        return shown;
    }
    // Only for the choosing and preparing steps; in the speaking step there is no count-down and
    // the pointer is null.
    int countDownLeft() const { return view->countDown()->remainingTime(); }

    // Must stay ahead of `context`, whose initialiser fills it in. Declared later, its own nullptr
    // would overwrite the pointer.
    ManualDelayScheduler* scheduler = nullptr;
    TestAppContext context;
    FakeMediaEngines engines;
    FakeMediaScheduler mediaScheduler;
    QWidget page;
    QPointer<RealModeSpeechWidget> view;
    int speeches = 0;
};

using ShownOptions = std::vector<std::pair<int, bool>>;

TEST_F(RealModeSpeechWidgetTest, TapsWaitForTheFirstPeriodAndTheFirstTopicIsTakenWhenTimeIsUp) {
    open();
    EXPECT_EQ(view->builtStep(), 0);
    EXPECT_EQ(view->promptText(), "请点击选择你的说话题目");
    EXPECT_EQ(shownOptions(), (ShownOptions{{0, false}, {1, false}}));
    EXPECT_EQ(countDownLeft(), 15);

    advance(12000);
    tapOption(1);
    // 12000 + 900 + 100 = 13000 ms, the first period. The tap falls inside it and is dropped, not
    // kept for later: topic 0 is the one taken in the end.
    advance(900);
    EXPECT_EQ(roomState().activeStep, 0);
    EXPECT_FALSE(roomState().topicStepOnePrepared);
    EXPECT_EQ(countDownLeft(), 15) << "the choice count-down holds through the first period";

    advance(100);
    EXPECT_TRUE(roomState().topicStepOnePrepared);
    EXPECT_EQ(countDownLeft(), 15);
    advance(14000);
    EXPECT_EQ(countDownLeft(), 1);
    EXPECT_EQ(roomState().activeStep, 0);
    advance(1000);
    EXPECT_EQ(roomState().activeStep, 1);
    EXPECT_EQ(view->builtStep(), 1);
    EXPECT_EQ(registeredTopic(), "我的家乡");
    EXPECT_EQ(shownOptions(), (ShownOptions{{0, true}}));
    EXPECT_EQ(view->promptText(), "请在倒计时结束后进行答题");
    // Still within the 7 seconds of the second period, so the 30 seconds have not begun to run.
    advance(5000);
    EXPECT_EQ(countDownLeft(), 30) << "the preparation count-down waits for the second period";
}

TEST_F(RealModeSpeechWidgetTest, AChosenTopicIsPreparedSevenSecondsLaterAndSpokenAfterTheCue) {
    open();
    advance(13000);
    tapOption(1);
    EXPECT_EQ(roomState().activeStep, 1);
    EXPECT_EQ(registeredTopic(), "我的朋友");
    EXPECT_EQ(globalProvider().read(machineTestProvider).aiPaper->topicChoose, 3)
        << "registered as the exam room's choice";
    EXPECT_EQ(shownOptions(), (ShownOptions{{1, true}}));
    // The only option left is topic 1 itself, now at position 0.
    tapOption(0);
    EXPECT_EQ(registeredTopic(), "我的朋友") << "the chosen topic's box takes no tap";

    advance(6999);
    EXPECT_FALSE(roomState().topicStepTwoPrepared);
    EXPECT_EQ(countDownLeft(), 30);
    advance(1);
    EXPECT_TRUE(roomState().topicStepTwoPrepared);
    advance(29000);
    EXPECT_EQ(countDownLeft(), 1);
    EXPECT_EQ(speeches, 0);
    EXPECT_FALSE(DuCuePlayer::current().isBusy());

    advance(1000);
    EXPECT_EQ(speeches, 1);
    EXPECT_TRUE(DuCuePlayer::current().isBusy()) << "the cue is requested";
    EXPECT_EQ(roomState().activeStep, 2);
    EXPECT_EQ(view->builtStep(), 2);
    EXPECT_EQ(view->countDown(), nullptr);
    EXPECT_EQ(view->promptText(), "请以“我的说话题目是…”开始答题");
    EXPECT_EQ(shownOptions(), (ShownOptions{{1, true}}));
    // The cue's load waits on the media clock, which advance() does not move.
    turnClock(mediaScheduler, 150);
    ASSERT_NE(engines.last(), nullptr);
    ASSERT_EQ(engines.last()->loads.size(), 1u);
    EXPECT_EQ(engines.last()->loads[0],
              (MediaSource{MediaSource::Kind::asset, DuCuePlayer::kAsset}));

    // The speaking step has no count-down, so even two minutes bring no second speech and no
    // further step.
    advance(120000);
    EXPECT_EQ(speeches, 1);
    EXPECT_EQ(roomState().activeStep, 2);
}

TEST_F(RealModeSpeechWidgetTest, TheViewSizesItselfByTheWindowItSitsIn) {
    open();
    // The view takes 0.8 of the page height and each option 0.4 of its width: 640 gives 512 and
    // 900 gives 360. After the resize, 700 gives 560 and 1000 gives 400.
    EXPECT_EQ(view->height(), 512);
    for (const QPointer<TapTarget>& option : view->options()) {
        EXPECT_EQ(option->width(), 360);
    }
    page.resize(1000, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->height(), 560);
    EXPECT_EQ(view->options().at(0)->width(), 400);
}

TEST_F(RealModeSpeechWidgetTest, LeavingTheViewBeforeATimerFiresChangesNoFlag) {
    // The choice runs from 13 s to 28 s, the second period to 35 s and the preparation to 65 s. So
    // 20 s is mid-choice, 31 s lies in the second period and 50 s in the preparation.
    const struct {
        const char* name;
        int leaveAtMs;
        int step;
        bool stepOne;
        bool stepTwo;
    } cases[] = {
        {"in the first period", 5000, 0, false, false},
        {"while choosing", 20000, 0, true, false},
        {"in the second period", 31000, 1, true, false},
        {"while preparing", 50000, 1, true, true},
    };
    for (const auto& c : cases) {
        room().resetStatus();
        speeches = 0;
        open();
        advance(c.leaveAtMs);
        delete view.data();
        // Well past the 65 s at which the speech would have started, so any timer outliving the
        // view would show up below.
        advance(120000);
        EXPECT_EQ(roomState().activeStep, c.step) << c.name;
        EXPECT_EQ(roomState().topicStepOnePrepared, c.stepOne) << c.name;
        EXPECT_EQ(roomState().topicStepTwoPrepared, c.stepTwo) << c.name;
        EXPECT_EQ(speeches, 0) << c.name;
    }
}

TEST_F(RealModeSpeechWidgetTest, ATapRacingTheChoiceCountDownsEndMovesOnlyOneStep) {
    const struct {
        const char* name;
        bool tapFirst;
        int chosen;
    } cases[] = {
        {"the count-down ends, then a tap on the topics it replaced", false, 0},
        {"a tap in the last second, then the count-down's end", true, 1},
    };
    for (const auto& c : cases) {
        room().resetStatus();
        speeches = 0;
        open();
        // Leaves one second on the choice count-down.
        advance(13000 + 14000);
        // Held separately, because the view's list of options is replaced as soon as the step
        // changes.
        const QPointer<TapTarget> second = view->options().at(1);
        if (c.tapFirst) {
            tapOption(1);
            // Uses the scheduler directly and not advance(), which would also turn the event loop
            // between the two rivals.
            scheduler->advance(std::chrono::milliseconds(1000));
        } else {
            // The replaced topics are not gone before the event loop turns.
            scheduler->advance(std::chrono::milliseconds(1000));
            ASSERT_FALSE(second.isNull()) << c.name;
            second->tap();
        }
        // Moves no timer and only runs the events held back above.
        advance(0);
        EXPECT_EQ(roomState().activeStep, 1) << c.name;
        EXPECT_EQ(shownOptions(), (ShownOptions{{c.chosen, true}})) << c.name;
        EXPECT_FALSE(roomState().topicStepTwoPrepared) << c.name;
        // Enough for one preparation and its count-down. Exactly one speech shows that the losing
        // event started no second run.
        advance(7000 + 30000);
        EXPECT_EQ(roomState().activeStep, 2) << c.name;
        EXPECT_EQ(speeches, 1) << c.name;
        delete view.data();
    }
}

TEST_F(RealModeSpeechWidgetTest, EachSubStepIsDrawnAtTheTestPageSize) {
    open();
    advance(13000 + 3000);
    EXPECT_TRUE(saveControlGrab(page, QStringLiteral("real_mode_speech_choosing")));
    tapOption(1);
    // Five seconds into the preparation, which leaves 30 - 5 = 25 on the count-down.
    advance(7000 + 5000);
    EXPECT_EQ(countDownLeft(), 25);
    EXPECT_TRUE(saveControlGrab(page, QStringLiteral("real_mode_speech_preparing")));
    advance(25000);
    EXPECT_EQ(roomState().activeStep, 2);
    EXPECT_TRUE(saveControlGrab(page, QStringLiteral("real_mode_speech_speaking")));
}

}  // namespace
