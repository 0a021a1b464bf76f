/*
 * Tests the count-down text, the preparation bar, and the test progress bar that joins a
 * preparation, a timed test and a submit. Most tests run on a scheduler that moves only when
 * advance is called, and the callbacks append to lists that are then compared in order.
 * Controllers are bound to a widget through its options and drive it from outside. The fill
 * animation and the timer accuracy are the exceptions: those checks wait on the real event loop.
 */
#include <QString>
using namespace Qt::StringLiterals;
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <memory>

#include "config/font_config.h"
#include "framework/delay_scheduler.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/manual_delay_scheduler.h"
#include "utils/repeating_timer.h"
#include "utils/toast_utils.h"
#include "widget/progress_bar/countdown_progress_bar.h"
#include "widget/progress_bar/percent_bar.h"
#include "widget/test_progress_bar/test_progress_bar.h"
#include "widget/text/count_down_text.h"
#include "widget/text/custom_text.h"

using namespace std::chrono_literals;

namespace {

// A count-down text on a hand-driven clock that records what it shows and reports.
class CountDownTextTest : public ::testing::Test {
protected:
    // Options come in by value, so the caller can reuse its own copy, and the scheduler and
    // onTimeSpend set here replace the caller's. The text keeps pointers into the fixture, which
    // is sound because it is a local of the test body and dies before the fixture does.
    std::unique_ptr<CountDownText> make(int time, CountDownText::Options options = {}) {
        options.scheduler = &scheduler;
        options.onTimeSpend = [this](int seconds) { spent.append(seconds); };
        return std::make_unique<CountDownText>(
            time, font_config::normal13(), [this] { events.append(u"finish"_s); },
            std::move(options));
    }

    // The text after each of `seconds` one-second steps.
    QStringList step(CountDownText& text, int seconds) {
        QStringList shown;
        for (int i = 0; i < seconds; ++i) {
            // Going second by second lets the text be read between ticks; a single advance of 4 s
            // would leave only the last value to see.
            scheduler.advance(1s);
            shown.append(text.text());
        }
        return shown;
    }

    ManualDelayScheduler scheduler;
    // The seconds passed so far, not the seconds left: a count from 3 appends 1, 2, 3.
    QList<int> spent;
    QStringList events;
};

TEST(CountDownFormatTest, FormatsSecondsInEachStyle) {
    struct Case {
        int seconds;
        CountDownTextStyle style;
        const char* expected;
    };
    // Minutes are padded to two digits but never roll over into hours: 3600 s gives 60:00 and 6000
    // s gives 100:00.
    const Case cases[] = {
        {125, CountDownTextStyle::mmss, "02:05"},
        {3600, CountDownTextStyle::mmss, "60:00"},
        {6000, CountDownTextStyle::mmss, "100:00"},
        {0, CountDownTextStyle::mmss, "00:00"},
        {65, CountDownTextStyle::mmssWithText, "01分05秒"},
        {5, CountDownTextStyle::seconds, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(CountDownText::formatTime(c.seconds, c.style), QString::fromUtf8(c.expected));
    }
}

TEST_F(CountDownTextTest, CountsDownReportingEachSecondAndFinishesOnce) {
    auto text = make(3);
    EXPECT_EQ(text->text(), u"00:03"_s);
    // The fourth step lies past the end: the text stays at 00:00, and neither another second nor
    // another finish is reported.
    EXPECT_EQ(step(*text, 4), (QStringList{"00:02", "00:01", "00:00", "00:00"}));
    EXPECT_EQ(spent, (QList<int>{1, 2, 3}));
    EXPECT_EQ(events, QStringList{"finish"});
}

TEST_F(CountDownTextTest, ShowsThePrefixSuffixAndTheTimePassed) {
    CountDownText::Options up;
    // With countDown off the text shows the time passed, so it starts at 0 and not at the 60 it is
    // given.
    up.countDown = false;
    up.countDownTextStyle = CountDownTextStyle::mmssWithText;
    up.prefixString = u"您已录制"_s;
    auto recorded = make(60, up);
    EXPECT_EQ(recorded->text(), u"您已录制00分00秒"_s);
    EXPECT_EQ(step(*recorded, 1), QStringList{u"您已录制00分01秒"_s});

    CountDownText::Options next;
    next.countDownTextStyle = CountDownTextStyle::seconds;
    next.prefixString = u"即将测试下一组，倒数"_s;
    next.suffixString = u"s，"_s;
    // The first text is still alive and moves on with the shared scheduler; only the new one is
    // read from here on.
    auto group = make(5, next);
    EXPECT_EQ(group->text(), u"即将测试下一组，倒数5s，"_s);
    EXPECT_EQ(step(*group, 5).back(), u"即将测试下一组，倒数0s，"_s);
}

TEST_F(CountDownTextTest, PausesResumesStopsAndResets) {
    CountDownTextController controller;
    CountDownText::Options options;
    options.controller = &controller;
    auto text = make(10, options);
    step(*text, 2);
    controller.pause();
    // Five seconds go by while paused and none of them counts: 10 - 2 stays 8.
    scheduler.advance(5s);
    EXPECT_EQ(text->text(), u"00:08"_s);
    controller.resume();
    // A resume begins a whole new second. After 999 ms the text still shows 8, and the last
    // millisecond takes it to 7.
    scheduler.advance(999ms);
    EXPECT_EQ(text->text(), u"00:08"_s);
    scheduler.advance(1ms);
    EXPECT_EQ(text->text(), u"00:07"_s);
    EXPECT_EQ(spent, (QList<int>{1, 2, 3}));

    controller.stop();
    // A stop, unlike a pause, cannot be resumed: the count stays at 7 until reset puts it back to
    // the full 10 and sets it running again.
    controller.resume();
    scheduler.advance(3s);
    EXPECT_EQ(text->text(), u"00:07"_s);
    controller.reset();
    EXPECT_EQ(text->text(), u"00:10"_s);
    EXPECT_EQ(step(*text, 1), QStringList{"00:09"});
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(CountDownTextTest, AResumeWithNoTimeLeftFinishesAtOnce) {
    CountDownTextController controller;
    CountDownText::Options idle;
    // A text that is not enabled does not start by itself, so even a time of 0 brings no finish
    // until the resume.
    idle.enable = false;
    idle.controller = &controller;
    auto waiting = make(0, idle);
    scheduler.advance(3s);
    EXPECT_TRUE(events.isEmpty());
    // The finish arrives within the call itself; the clock is not advanced before the check.
    controller.resume();
    EXPECT_EQ(events, QStringList{"finish"});

    // A finished count that was paused afterwards finishes again on resume.
    events.clear();
    CountDownText::Options bound;
    bound.controller = &controller;
    // The controller now binds to this text, although the earlier one is still alive.
    auto finished = make(1, bound);
    step(*finished, 1);
    EXPECT_EQ(events, QStringList{"finish"});
    // After a count has run out, a resume without a pause in between changes nothing; the pause is
    // what lets the next resume finish again.
    controller.resume();
    EXPECT_EQ(events, QStringList{"finish"});
    controller.pause();
    controller.resume();
    EXPECT_EQ(events, (QStringList{"finish", "finish"}));
}

TEST_F(CountDownTextTest, AHandleUnbindsOnlyFromTheTextItIsBoundTo) {
    CountDownTextController controller;
    CountDownText::Options options;
    options.controller = &controller;
    auto first = make(10, options);
    // Building the second text takes the controller over from the first. Destroying the first must
    // then leave that newer binding alone.
    auto second = make(10, options);
    first.reset();
    EXPECT_TRUE(controller.isBound());
    controller.stop();
    // Two seconds pass and the second text still shows the full 10 s, which proves the stop
    // reached it.
    scheduler.advance(2s);
    EXPECT_EQ(second->text(), u"00:10"_s);
    second.reset();
    EXPECT_FALSE(controller.isBound());
    // Nothing is bound any more, so there is no effect to check; the call only has to return.
    controller.reset();
}

TEST_F(CountDownTextTest, PreparationBarCountsToZeroThenStops) {
    QList<int> remaining;
    CountdownProgressBar::Options options;
    options.width = 330;
    options.height = 40;
    options.seconds = 3;
    options.textStyle = font_config::normal16();
    options.scheduler = &scheduler;
    // The lambda writes to a local list that is declared before the bar and therefore outlives it.
    options.onRemaining = [&](int left) { remaining.append(left); };
    CountdownProgressBar bar(options);
    // The starting text is read before any time passes, so four steps give five texts: 3, 2, 1, 0
    // and 0 again.
    QStringList shown{bar.text()};
    for (int i = 0; i < 4; ++i) {
        scheduler.advance(1s);
        shown.append(bar.text());
    }
    EXPECT_EQ(shown,
              (QStringList{"请准备 3s", "请准备 2s", "请准备 1s", "请准备 0s", "请准备 0s"}));
    // The starting 3 is not reported, and the fourth step adds no second 0.
    EXPECT_EQ(remaining, (QList<int>{2, 1, 0}));
}

// The darkest and the lightest grey among the pixels of the bar's text line.
std::pair<int, int> countdownTextGreys(CountdownProgressBar& bar) {
    const QImage shot = bar.grab().toImage();
    int darkest = 255;
    int lightest = 0;
    for (int y = bar.height() / 2 - 6; y <= bar.height() / 2 + 6; ++y) {
        for (int x = bar.width() / 3; x < bar.width() * 2 / 3; ++x) {
            const int grey = qGray(shot.pixel(x, y));
            darkest = std::min(darkest, grey);
            lightest = std::max(lightest, grey);
        }
    }
    return {darkest, lightest};
}

TEST_F(CountDownTextTest, PreparationTextStandsOutFromTheGreyAndFromTheFill) {
    CountdownProgressBar::Options options;
    options.width = 330;
    options.height = 40;
    options.seconds = 1;
    options.textStyle = font_config::normal16();
    options.scheduler = &scheduler;
    CountdownProgressBar bar(options);
    // No layout sizes the bar here, so it takes its own hint before it is grabbed.
    bar.resize(bar.sizeHint());
    // Nothing filled yet: the text lies on the light grey (about 229).
    EXPECT_LT(countdownTextGreys(bar).first, 110);
    // Filled: the text lies on the teal (about 146).
    ASSERT_TRUE(QTest::qWaitFor([&bar] { return bar.fillFraction() >= 1.0; }, 5000));
    // The limit of 235 lies above both backgrounds, 229 and 146, so only light letters can reach
    // it.
    EXPECT_GT(countdownTextGreys(bar).second, 235);
    EXPECT_TRUE(saveControlGrab(bar, u"countdown_progress_bar_filled"_s));
}

// A test progress bar on a hand-driven clock that records its callbacks in order.
class TestProgressBarTest : public ::testing::Test {
protected:
    // Replaces the scheduler and the recorded callbacks in the caller's options; a test sets just
    // what it varies.
    std::unique_ptr<TestProgressBar> make(int prepare, int test, TestProgressBar::Options options) {
        options.scheduler = &scheduler;
        options.onShowSubmit = [this] { events.append(u"showSubmit"_s); };
        options.onTimeSpend = [this](int s) { events.append(u"spent %1"_s.arg(s)); };
        // Preparation seconds are recorded in micro-meter mode only, so the lists of the
        // count-down mode never hold a "prepare" entry.
        if (!options.isCountDownMode) {
            options.onPrepareTimeSpend = [this](int s) { events.append(u"prepare %1"_s.arg(s)); };
        }
        return std::make_unique<TestProgressBar>([this] { events.append(u"start"_s); },
                                                 [this] { events.append(u"submit"_s); }, prepare,
                                                 test, std::move(options));
    }

    ManualDelayScheduler scheduler;
    QStringList events;
};

TEST_F(TestProgressBarTest, RunsPreparationThenTestAndSubmitsOnceInEachMode) {
    for (const bool countDown : {false, true}) {
        SCOPED_TRACE(countDown);
        events.clear();
        TestProgressBar::Options options;
        options.isCountDownMode = countDown;
        options.showSubmitDuration = 1;
        // Who frees this label depends on the mode: in micro-meter mode it ends up as the bar's
        // centre widget and is left to the bar, while in count-down mode the test deletes it.
        auto* result = new QLabel(u"结果"_s);
        options.resultWidget = result;
        auto bar = make(2, 3, options);
        if (countDown) {
            EXPECT_EQ(bar->label(), u"放音"_s);
        }
        // This is exactly the length of the preparation, so the test has just begun and its time
        // still reads 0.
        scheduler.advance(2s);
        EXPECT_TRUE(bar->testing());
        if (countDown) {
            EXPECT_EQ(bar->label(), u"录音"_s);
            EXPECT_EQ(bar->timeText(), u"您已录制00分00秒"_s);
        }
        // Three of these seconds finish the test; in the other seven a second submit would show up
        // in the list.
        scheduler.advance(10s);
        // Events that fall on the same instant have a fixed order. At 2 s "start" comes before
        // "prepare 0", and one second later the submit gate of 1 s puts "showSubmit" before "spent
        // 1".
        const QStringList expected =
            countDown
                // The bar's end and the count's last second fall together; the last second is
                // reported before the submit, so the time recorded is the whole test time.
                ? QStringList{"start", "showSubmit", "spent 1", "spent 2", "spent 3", "submit"}
                : QStringList{"prepare 1", "start",   "prepare 0", "showSubmit",
                              "spent 1",   "spent 2", "spent 3",   "submit"};
        EXPECT_EQ(events, expected);
        EXPECT_TRUE(bar->submitted());
        EXPECT_DOUBLE_EQ(bar->fraction(), 1.0);
        if (!countDown) {
            EXPECT_EQ(bar->centerWidget(), result);
        } else {
            EXPECT_TRUE(bar->label().isEmpty());
            delete result;
        }
    }
}

TEST_F(TestProgressBarTest, TheCountAndTheSubmitStandAtTheBarsMiddle) {
    TestProgressBar::Options options;
    options.showSubmitDuration = 1;
    auto bar = make(1, 30, options);
    // One second goes to the preparation and one to the test, which is just enough for the submit
    // gate of 1 s to open.
    scheduler.advance(2s);
    ASSERT_TRUE(bar->testing());
    bar->resize(600, bar->sizeHint().height());
    bar->show();
    EXPECT_TRUE(saveControlGrab(*bar, u"test_progress_bar_testing"_s));
    const int middle = bar->height() / 2;
    int checked = 0;
    for (const CustomText* text : bar->findChildren<CustomText*>()) {
        // A hidden or empty text has no meaningful place in the layout, so its centre says
        // nothing.
        if (!text->isVisible() || text->width() == 0) {
            continue;
        }
        // The centre is taken in the text's own coordinates and mapped to the bar's, so texts
        // nested at different depths can be compared.
        const int centre = text->mapTo(bar.get(), text->rect().center()).y();
        EXPECT_NEAR(centre, middle, 2) << text->span().text.toStdString();
        ++checked;
    }
    // Without this the loop could pass having checked nothing; the count and the submit make two.
    EXPECT_GE(checked, 2);
}

// A tap on the dimmed "提交" does nothing, not even a toast; once enabled the tap submits.
TEST_F(TestProgressBarTest, ATapOnTheDimmedSubmitDoesNothingUntilSubmittingIsAllowed) {
    QStringList toasts;
    // The connection ends with this context object. It is declared after the list and so destroyed
    // first, and the lambda can never write to a dead list.
    QObject listener;
    QObject::connect(&toastUtils(), &ToastUtils::shown, &listener,
                     [&toasts](const ToastEntry& entry) { toasts << entry.message; });
    // Finds the submit by the text it shows and returns that text's parent, which is the widget to
    // tap, or null when no such text is visible.
    const auto submitControl = [](TestProgressBar& bar) -> QWidget* {
        for (CustomText* text : bar.findChildren<CustomText*>()) {
            if (text->displayedText() == u"提交"_s && text->isVisible()) {
                return text->parentWidget();
            }
        }
        return nullptr;
    };
    TestProgressBar::Options options;
    // After the first 2 s the test has run for 1 s, so the gate is still closed. After 63 s more
    // it has run for 64 s, past the gate but far from the 180 s at which the bar would submit by
    // itself.
    options.showSubmitDuration = 63;
    auto bar = make(1, 180, options);
    bar->resize(600, bar->sizeHint().height());
    bar->show();
    scheduler.advance(2s);
    // A control added to a shown layout is shown a turn later.
    QCoreApplication::processEvents();
    ASSERT_TRUE(bar->testing());
    ASSERT_FALSE(bar->submitEnabled());
    ControlsTapper tapper;
    QWidget* dimmed = submitControl(*bar);
    ASSERT_NE(dimmed, nullptr);
    tapper.tap(dimmed);
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_FALSE(bar->submitted());

    scheduler.advance(63s);
    QCoreApplication::processEvents();
    ASSERT_TRUE(bar->submitEnabled());
    // Looked up again because a pointer kept from before would dangle if the bar had rebuilt the
    // control.
    QWidget* enabled = submitControl(*bar);
    ASSERT_NE(enabled, nullptr);
    tapper.tap(enabled);
    EXPECT_TRUE(bar->submitted());
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(TestProgressBarTest, AStopDuringPreparationNeverStartsTheTest) {
    TestProgressBarController controller;
    TestProgressBar::Options options;
    options.controller = &controller;
    auto bar = make(3, 5, options);
    scheduler.advance(1s);
    // The stop does not halt the preparation count, which runs on to 0; it only keeps the test
    // from following.
    controller.stop();
    scheduler.advance(10s);
    EXPECT_EQ(events, (QStringList{"prepare 2", "prepare 1", "prepare 0"}));
    EXPECT_FALSE(bar->testing());
    // The cast gives null if anything but the preparation bar stands in the centre, and the assert
    // catches that before the pointer is used.
    auto* preparing = dynamic_cast<CountdownProgressBar*>(bar->centerWidget());
    ASSERT_NE(preparing, nullptr);
    EXPECT_EQ(preparing->text(), u"请准备 0s"_s);
}

TEST_F(TestProgressBarTest, AnEarlyStopFreezesTheRecordedPartAndASubmitStillActsOnce) {
    struct Case {
        const char* name;
        bool countDown;
        double fraction;
    };
    const Case cases[] = {{"count-down mode", true, 0.5}, {"micro-meter mode", false, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        TestProgressBarController controller;
        TestProgressBar::Options options;
        options.isCountDownMode = c.countDown;
        options.controller = &controller;
        auto bar = make(0, 60, options);
        // There is no preparation, so 30 s of 60 s give a fraction of 0.5 in both modes.
        scheduler.advance(30s);
        controller.stop();
        EXPECT_DOUBLE_EQ(bar->fraction(), c.fraction);
        if (c.countDown) {
            // With a duration of 0 the bar no longer glides towards its end, and what it shows is
            // the recorded half.
            EXPECT_EQ(bar->bar()->options().animationDuration, 0);
            EXPECT_DOUBLE_EQ(bar->bar()->shownPercent(), 0.5);
            EXPECT_EQ(bar->timeText(), u"您已录制00分30秒"_s);
        }
        // The planned end at 60 s goes by without a submit. From here only the explicit call
        // submits, and the second call is ignored.
        scheduler.advance(60s);
        EXPECT_FALSE(events.contains(u"submit"_s));
        bar->submit();
        bar->submit();
        EXPECT_EQ(events.count(u"submit"_s), 1);
        // A submit fills the bar completely, though only half of the time was recorded.
        EXPECT_DOUBLE_EQ(bar->fraction(), 1.0);
    }
}

TEST_F(TestProgressBarTest, WhileThePromptPlaysTheCountDownBarStaysEmptyUntilTheTestStarts) {
    TestProgressBar::Options options;
    options.isCountDownMode = true;
    auto bar = make(4, 10, options);
    EXPECT_EQ(bar->label(), u"放音"_s);
    EXPECT_DOUBLE_EQ(bar->bar()->options().percent, 0.0);
    EXPECT_EQ(bar->bar()->options().animationDuration, 0);
    scheduler.advance(4s);
    ASSERT_TRUE(bar->testing());
    EXPECT_EQ(bar->label(), u"录音"_s);
    // The animation lasts as long as the test, 10 s given in milliseconds, and is set only once
    // the test starts.
    EXPECT_EQ(bar->bar()->options().animationDuration, 10000);
}

TEST_F(TestProgressBarTest, WithoutPreparationTheTestStartsAtTheFirstTurn) {
    auto bar = make(0, 5, {});
    EXPECT_TRUE(events.isEmpty());
    // Advancing by 0 ms runs what is already due. The start is queued and not called from the
    // constructor, so the caller holds the bar before the first callback arrives.
    scheduler.advance(0ms);
    EXPECT_EQ(events, (QStringList{"start", "showSubmit"}));
    EXPECT_TRUE(bar->submitEnabled());
}

TEST_F(TestProgressBarTest, AnInterruptedBarShowsOnlyItsColours) {
    for (const bool countDown : {false, true}) {
        SCOPED_TRACE(countDown);
        TestProgressBar::Options options;
        options.isCountDownMode = countDown;
        options.isInterrupt = true;
        auto bar = make(0, 5, options);
        scheduler.advance(2s);
        EXPECT_EQ(bar->centerWidget(), nullptr);
        EXPECT_TRUE(bar->label().isEmpty());
        // The time text matters in count-down mode only; in the other mode the second operand
        // makes the condition true whatever the text.
        EXPECT_TRUE(bar->timeText().isEmpty() || !countDown);
    }
}

TEST_F(TestProgressBarTest, AHandleOfADisposedBarDoesNothing) {
    TestProgressBarController controller;
    TestProgressBar::Options options;
    options.controller = &controller;
    auto first = make(5, 5, options);
    auto second = make(5, 5, options);
    first.reset();
    ASSERT_TRUE(controller.isBound());
    // Acts on the second bar, which was bound last; the end of the first has not cut that binding.
    controller.stop();
    EXPECT_TRUE(second->stopped());
    second.reset();
    EXPECT_FALSE(controller.isBound());
    controller.stop();
}

TEST_F(TestProgressBarTest, GrabsOfBothModes) {
    TestProgressBar::Options micro;
    micro.showSubmitDuration = 0;
    auto preparing = make(9, 60, micro);
    preparing->resize(preparing->sizeHint());
    preparing->show();
    ASSERT_TRUE(saveControlGrab(*preparing, u"test_progress_bar_preparing"_s));
    auto testing = make(0, 60, micro);
    // The first bar shares this clock and runs past its 9 s of preparation here, which is why it
    // was grabbed before.
    scheduler.advance(12s);
    testing->resize(testing->sizeHint());
    testing->show();
    ASSERT_TRUE(saveControlGrab(*testing, u"test_progress_bar_testing"_s));

    TestProgressBar::Options countDown;
    countDown.isCountDownMode = true;
    TestProgressBarController controller;
    countDown.controller = &controller;
    auto recorded = make(0, 60, countDown);
    scheduler.advance(30s);
    controller.stop();
    recorded->resize(500, recorded->sizeHint().height());
    recorded->show();
    ASSERT_TRUE(saveControlGrab(*recorded, u"test_progress_bar_count_down"_s));
}

// On the event loop's timers a gate of 10 s is still closed after 9.9 s of real time, and a
// count-down of ten 1 s ticks has not ended; both open once their time is up.
TEST(EventLoopTimersTest, AGateAndACountDownNeverOpenBeforeTheirTime) {
    // Started first, so it never reads less than the timers have run.
    QElapsedTimer clock;
    clock.start();
    // Declared before the bar, which is given a plain pointer to it, so that it is destroyed after
    // the bar.
    const std::unique_ptr<DelayScheduler> delays = createTimerDelayScheduler();
    TestProgressBar::Options options;
    options.isCountDownMode = true;
    options.showSubmitDuration = 10;
    options.scheduler = delays.get();
    // The test of 20 s outlasts the 9.9 s loop and the wait of up to 5 s after it, so the bar does
    // not come to its end during the checks.
    TestProgressBar bar([] {}, [] {}, 0, 20, std::move(options));
    int ticks = 0;
    const std::unique_ptr<RepeatingTimer> countDown = RepeatingTimer::create();
    countDown->start(1s, [&ticks] { ++ticks; });

    for (qint64 at = clock.elapsed(); at < 9900; at = clock.elapsed()) {
        ASSERT_FALSE(bar.submitEnabled()) << at;
        ASSERT_LT(ticks, 10) << at;
        // Waiting runs the event loop, without which no timer would fire. The last slice is cut to
        // what is left: at 9870 ms it is 30 ms instead of 50.
        QTest::qWait(static_cast<int>(std::min<qint64>(50, 9900 - at)));
    }
    // Opening late is tolerated for up to 5 s, as on a busy machine; only opening early fails.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.submitEnabled() && ticks >= 10; }, 5000));
}

}  // namespace
