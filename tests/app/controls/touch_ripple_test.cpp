/*
 * Checks the touch ripple control from pointer input to painted pixels, together with its
 * behaviour settings, its controller and its gesture detector. Most tests press, move and release
 * on one control while advance steps timers and animation frames together, then read the tap
 * counters and the controller's list of live ripples. The double tap tests feed pointer events
 * straight into a detector instead. Time is simulated, so the limits can be checked to within 10
 * to 20 ms.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <memory>
#include <vector>

#include "lib_base/click/touch_ripple.h"
#include "lib_base/click/touch_ripple_behavior.h"
#include "lib_base/click/touch_ripple_controller.h"
#include "lib_base/click/touch_ripple_gesture_detector.h"
#include "lib_base/click/touch_ripple_state.h"
#include "support/controls_grab.h"
#include "support/manual_delay_scheduler.h"
#include "support/slidable_animation_driver.h"

namespace {

using std::chrono::milliseconds;

// One ripple control on hand-driven timers and animation frames, moved on together in 10 ms
// steps; taps and long taps are counted.
class TouchRippleTest : public ::testing::Test {
protected:
    TouchRippleTest() { makeControl(); }

    // Called from the constructor body, when the scheduler, the frame driver and the counters are
    // already initialised. The last constructor argument is the long tap's duration, one second.
    void makeControl() {
        ripple_ = std::make_unique<TouchRipple>(
            new QLabel(QStringLiteral("按钮")), [this] { ++taps_; },
            [this](int count) { longTapCounts_.push_back(count); }, std::chrono::seconds(1));
        ripple_->resize(200, 80);
        ripple_->setRippleColor(QColor::fromRgba(0x1A000000));
        ripple_->setDelayScheduler(scheduler_);
    }

    // Timers run before frames in each step, so an animation started by a timer gets its first
    // frame in the same step. Times are rounded up to whole steps: advance(25) moves 30 ms.
    void advance(int ms) {
        for (int done = 0; done < ms; done += 10) {
            scheduler_.advance(milliseconds(10));
            driver_.advance(10);
        }
    }
    void press(QPoint at) { QTest::mousePress(ripple_.get(), Qt::LeftButton, {}, at); }
    void move(QPoint to) { QTest::mouseMove(ripple_.get(), to); }
    // The event loop is run once here so that anything queued by the release is done before the
    // caller checks its counters.
    void release(QPoint at) {
        QTest::mouseRelease(ripple_.get(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // Returns the controller's live list, not a copy. A state taken from it must not be used after
    // the ripple has faded and been released.
    const std::vector<TouchRippleState*>& ripples() const {
        return ripple_->controller()->rippleStates();
    }

    // The scheduler and the driver are declared before the control, so the control is destroyed
    // first, while both still exist.
    ManualDelayScheduler scheduler_;
    ManualAnimationDriver driver_;
    std::unique_ptr<TouchRipple> ripple_;
    int taps_ = 0;
    std::vector<int> longTapCounts_;
};

// One press at the centre of the control, with the counts expected at its end. holdMs is the whole
// length of the press including the first 20 ms, so it must be at least 20.
struct GestureCase {
    const char* name;
    int holdMs;
    std::vector<QPoint> moves;  // during the press, after 20 ms
    int taps;
    int longTaps;
};

TEST_F(TouchRippleTest, PressesEndInTapLongTapOrNothing) {
    const QPoint centre(100, 40);
    // The control is 200 x 80, which puts x = 201 and y = 81 just outside. Leaving it ends the
    // press for good, so coming back to the centre gives no tap. The long tap is due at 1150 ms,
    // between the holds of 600 and 2000 ms.
    const std::vector<GestureCase> cases = {
        {"a tap of 50 ms", 50, {}, 1, 0},
        {"held 600 ms, short of the long tap", 600, {}, 1, 0},
        {"held 2 s: the long tap fires once, no tap", 2000, {}, 0, 1},
        {"moved 30 px inside", 50, {{130, 40}}, 1, 0},
        {"moved 1 px past the edge and back", 50, {{201, 40}, centre}, 0, 0},
        {"moved out, held past the long tap", 2000, {{100, 81}}, 0, 0},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        taps_ = 0;
        longTapCounts_.clear();
        press(centre);
        advance(20);
        for (const QPoint& to : c.moves) {
            move(to);
        }
        advance(c.holdMs - 20);
        release(centre);
        EXPECT_EQ(taps_, c.taps);
        EXPECT_EQ(int(longTapCounts_.size()), c.longTaps);
        if (c.longTaps > 0) {
            // The handler receives a running count, which is 1 for the first long tap of a press.
            EXPECT_EQ(longTapCounts_.front(), 1);
        }
        // Outlasts the fades, so the next case starts with no ripple left over from this one.
        advance(1500);
        EXPECT_TRUE(ripples().empty()) << "every ripple is released once it has faded";
    }
}

TEST_F(TouchRippleTest, LongTapFiresAtTheStartDelayPlusItsDuration) {
    press({100, 40});
    // The start delay of 150 ms plus the duration of 1000 ms makes 1150 ms: nothing at 1140, one
    // long tap by 1160.
    advance(1140);
    EXPECT_TRUE(longTapCounts_.empty());
    advance(20);
    ASSERT_EQ(longTapCounts_.size(), 1u);
    release({100, 40});
    EXPECT_EQ(taps_, 0) << "no tap after a long tap, also not at the release";
}

TEST_F(TouchRippleTest, OtherButtonsDuringAPressAreIgnored) {
    press({100, 40});
    // The right button goes down and up elsewhere while the left one is held. It must neither end
    // the press nor add a tap of its own.
    QTest::mousePress(ripple_.get(), Qt::RightButton, {}, {20, 20});
    QTest::mouseRelease(ripple_.get(), Qt::RightButton, {}, {20, 20});
    advance(30);
    release({100, 40});
    EXPECT_EQ(taps_, 1);
}

TEST_F(TouchRippleTest, TapRippleStartsAtTheReleasePointAndDeliversOnItsFirstFrame) {
    press({40, 20});
    advance(50);
    EXPECT_TRUE(ripples().empty()) << "no ripple while a quick press is undecided";
    // Sent directly rather than through release(), which would also process events. The ripple and
    // the tap are therefore shown to come within the release itself, with no time advanced.
    QTest::mouseRelease(ripple_.get(), Qt::LeftButton, {}, {60, 30});
    ASSERT_EQ(ripples().size(), 1u);
    EXPECT_EQ(ripples().front()->origin(), QPointF(60, 30));
    EXPECT_FALSE(ripples().front()->isRejectable());
    EXPECT_EQ(taps_, 1);
    advance(500);
    EXPECT_EQ(taps_, 1) << "a ripple delivers once";
}

TEST_F(TouchRippleTest, ATapThatRemovesItsControlIsSafe) {
    // The handler holds a reference to the pointer variable, so it reads the control at the time
    // of the tap, after the assignment. It deletes the control while the control is still handling
    // the mouse release, so the code after the callback must not touch its members.
    QPointer<TouchRipple> control = new TouchRipple(
        new QLabel, [&control] { delete control.data(); }, {}, std::chrono::seconds(1));
    control->resize(100, 40);
    control->setDelayScheduler(scheduler_);
    QTest::mouseClick(control.data(), Qt::LeftButton, {}, {50, 20});
    EXPECT_TRUE(control.isNull());
}

TEST_F(TouchRippleTest, TapRippleSpreadsFadesAndIsReleased) {
    press({100, 40});
    release({100, 40});
    ASSERT_EQ(ripples().size(), 1u);
    const TouchRippleState* ripple = ripples().front();
    EXPECT_DOUBLE_EQ(ripple->spreadPercent(), 0.3);
    struct Sample {
        int atMs;
        double spreadMin, spreadMax;
        double fadeMin, fadeMax;
    };
    // Ease over 250 ms from 30 %; ease-out in over 100 ms; then out over 200 ms, ease-in read
    // on the falling value (a third left halfway).
    const Sample samples[] = {
        {50, 0.45, 0.75, 0.6, 0.95}, {100, 0.75, 0.95, 1.0, 1.0}, {240, 0.99, 1.0, 1.0, 1.0},
        {350, 1.0, 1.0, 0.25, 0.4},  {440, 1.0, 1.0, 0.0, 0.15},
    };
    int at = 0;
    double lastFade = 1;
    for (const Sample& s : samples) {
        // Sample times count from the release, so each step advances only by the difference from
        // the last one.
        advance(s.atMs - at);
        at = s.atMs;
        ASSERT_EQ(ripples().size(), 1u) << "at " << s.atMs;
        EXPECT_GE(ripple->spreadPercent(), s.spreadMin) << "at " << s.atMs;
        EXPECT_LE(ripple->spreadPercent(), s.spreadMax) << "at " << s.atMs;
        EXPECT_GE(ripple->fadePercent(), s.fadeMin) << "at " << s.atMs;
        EXPECT_LE(ripple->fadePercent(), s.fadeMax) << "at " << s.atMs;
        // Before 250 ms the fade is rising or full, so the falling check starts after that.
        if (s.atMs > 250) {
            EXPECT_LE(ripple->fadePercent(), lastFade) << "fades out monotonically";
            lastFade = ripple->fadePercent();
        }
    }
    advance(40);
    // Objects given to deleteLater wait for an event loop, which does not run here, so their
    // deletion events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ripples().empty());
}

TEST_F(TouchRippleTest, HeldPressGrowsALongTapRippleThatFadesFromWhereItStands) {
    press({50, 40});
    // The press counts as held from 150 ms on: no ripple at 140 ms, one by 160 ms.
    advance(140);
    EXPECT_TRUE(ripples().empty());
    advance(20);
    ASSERT_EQ(ripples().size(), 1u);
    const TouchRippleState* held = ripples().front();
    // A held ripple can still be withdrawn, for instance when the pointer leaves, unlike the
    // ripple of a finished tap.
    EXPECT_TRUE(held->isRejectable());
    EXPECT_EQ(held->origin(), QPointF(50, 40));
    advance(450);  // 600 ms into the press: about 450 ms of a linear 1 s spread and fade
    EXPECT_NEAR(held->spreadPercent(), 0.45, 0.03);
    EXPECT_NEAR(held->fadePercent(), 0.45, 0.03);
    // The release comes after 610 ms, well before the long tap at 1150 ms, so it still counts as a
    // tap.
    release({50, 40});
    EXPECT_EQ(taps_, 1);
    ASSERT_EQ(ripples().size(), 2u) << "the held ripple fades while the tap ripple spreads";
    // Fading out takes 200 ms times the fade it stood at: about 90 ms.
    advance(120);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The one left is the tap ripple, which is 120 ms into its life of 450 ms.
    EXPECT_EQ(ripples().size(), 1u);
}

TEST_F(TouchRippleTest, TwoQuickTapsArePaintedTogether) {
    press({30, 30});
    release({30, 30});
    advance(60);
    press({150, 50});
    release({150, 50});
    // The first ripple is only 60 ms old at the second tap, and a new ripple must not push it out.
    EXPECT_EQ(ripples().size(), 2u);
    EXPECT_EQ(ripple_->controller()->paints().size(), 2u);
    EXPECT_EQ(taps_, 2);
}

TEST_F(TouchRippleTest, HoverLayerIsFortyPercentOfTheRippleAlphaAndGoesAfterLeaving) {
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QCoreApplication::sendEvent(ripple_.get(), &enter);
    TouchRippleBackgroundState* hover = ripple_->controller()->hoverState();
    ASSERT_NE(hover, nullptr);
    // The ripple colour has alpha 0x1A, which is 26, and 26 * 0.4 = 10.4 becomes 10.
    EXPECT_EQ(hover->color().alpha(), 10);
    advance(80);
    EXPECT_DOUBLE_EQ(hover->fadePercent(), 1.0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(ripple_.get(), &leave);
    advance(80);
    // The controller has dropped the layer by now, so the hover pointer taken above must not be
    // used any more.
    EXPECT_EQ(ripple_->controller()->hoverState(), nullptr);
    QCoreApplication::sendEvent(ripple_.get(), &enter);
    EXPECT_NE(ripple_->controller()->hoverState(), nullptr) << "a new entry makes a new layer";
}

TEST(TouchRippleGeometryTest, FullSpreadCoversTheControlFromAnyOrigin) {
    const QSizeF size(200, 80);
    const double half = std::hypot(200.0, 80.0) / 2;
    struct Case {
        QPointF origin;
        double radius;
    };
    // The radius is half the diagonal, about 107.7, plus the distance from the origin to the
    // centre, plus 40. No corner is farther from the origin than the first two together. From the
    // middle of the right edge the far corners are about 204 away, within 107.7 + 100.
    const Case cases[] = {
        {{100, 40}, half + 40},
        {{0, 0}, half + half + 40},
        {{200, 40}, half + 100 + 40},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(TouchRippleState::fullRadius(size, c.origin), c.radius);
    }
}

TEST(TouchRippleGeometryTest, HalfFadedRippleOfTenPercentBlackHasAlphaThirteen) {
    // Alpha 26 is scaled by the factor: 26 * 0.5 = 13, while 26 * 0.4 = 10.4 gives 10.
    EXPECT_EQ(touchRippleAlphaTimes(QColor::fromRgba(0x1A000000), 0.5).alpha(), 13);
    EXPECT_EQ(touchRippleAlphaTimes(QColor::fromRgba(0x1A000000), 0.4).alpha(), 10);
}

TEST(TouchRippleBehaviorTest, LongTapBehaviorIsTheTapOneWithASlowLinearStart) {
    const TouchRippleBehavior& tap = touchRippleTapBehavior();
    // The fields are optionals, and reading an empty one is undefined, so completeness is checked
    // before the values.
    EXPECT_TRUE(tap.isComplete());
    EXPECT_EQ(*tap.spreadFrom, 0.3);
    EXPECT_EQ(*tap.spreadTime, milliseconds(250));
    EXPECT_EQ(*tap.fadeInTime, milliseconds(100));
    EXPECT_EQ(*tap.fadeOutTime, milliseconds(200));
    const TouchRippleBehavior longTap = toNullSafetedBehavior(defaultLongTapBehavior());
    EXPECT_TRUE(longTap.isComplete());
    EXPECT_EQ(*longTap.spreadFrom, 0.0);
    EXPECT_EQ(*longTap.spreadTime, milliseconds(1000));
    EXPECT_EQ(*longTap.fadeInTime, milliseconds(1000));
    // The fade-out time and its curve stay those of the tap; the spread and the fade-in are what
    // differ.
    EXPECT_EQ(*longTap.fadeOutTime, milliseconds(200));
    EXPECT_EQ(longTap.spreadEasing->type(), QEasingCurve::Linear);
    EXPECT_NE(longTap.fadeOutEasing->type(), QEasingCurve::Linear);
    // With no behaviour given, the tap values fill in everything.
    EXPECT_EQ(*toNullSafetedBehavior(std::nullopt).spreadFrom, 0.3);
    TouchRippleBehavior partial;
    partial.fadeOutTime = milliseconds(50);
    // A field set in the argument replaces the one in the base, and an unset field keeps it, so 50
    // ms wins for the fade-out while the spread stays at 250 ms.
    EXPECT_EQ(*tap.pasteWith(partial).fadeOutTime, milliseconds(50));
    EXPECT_EQ(*tap.pasteWith(partial).spreadTime, milliseconds(250));
    EXPECT_EQ(toString(TouchRippleOverlapBehavior::overlappable),
              "TouchRippleOverlapBehavior.overlappable");
}

TEST(TouchRippleBehaviorTest, CurvesAreTheStandardCubics) {
    // ease-in-out is symmetric; ease-in is slow at first, ease-out fast.
    EXPECT_NEAR(TouchRippleCurves::easeInOut().valueForProgress(0.5), 0.5, 0.01);
    EXPECT_LT(TouchRippleCurves::easeIn().valueForProgress(0.3), 0.3);
    EXPECT_GT(TouchRippleCurves::easeOut().valueForProgress(0.3), 0.3);
    EXPECT_NEAR(TouchRippleCurves::ease().valueForProgress(0.5), 0.8024, 0.01);
}

TEST(TouchRippleControllerTest, BindingASecondStackIsAnError) {
    TouchRippleController controller;
    QObject first;
    QObject second;
    controller.bindVsync(&first);
    // Binding the same object again is allowed; only a different one throws.
    EXPECT_NO_THROW(controller.bindVsync(&first));
    EXPECT_THROW(controller.bindVsync(&second), std::logic_error);
}

// Nested guarded controls: the inner one takes the press.
TEST_F(TouchRippleTest, InnerControlOfTwoTakesTheTap) {
    int outerTaps = 0;
    int innerTaps = 0;
    auto* inner = new TouchRipple(
        new QLabel(QStringLiteral("内")), [&innerTaps] { ++innerTaps; }, {},
        std::chrono::seconds(1));
    inner->setDelayScheduler(scheduler_);
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(inner);
    TouchRipple outer(
        body, [&outerTaps] { ++outerTaps; }, {}, std::chrono::seconds(1));
    outer.setDelayScheduler(scheduler_);
    outer.resize(200, 120);
    outer.show();
    // The layout must have placed the inner control before its centre can be mapped to the outer
    // one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&outer));
    const QPoint at = inner->mapTo(&outer, inner->rect().center());
    // QTest sends events to exactly the widget it is given, so the test looks up the widget a real
    // pointer would hit and converts the point to its coordinates.
    QWidget* target = outer.childAt(at);
    ASSERT_NE(target, nullptr);
    const QPoint local = target->mapFrom(&outer, at);
    QTest::mousePress(target, Qt::LeftButton, {}, local);
    QTest::mouseRelease(target, Qt::LeftButton, {}, local);
    QCoreApplication::processEvents();
    EXPECT_EQ(innerTaps, 1);
    EXPECT_EQ(outerTaps, 0);
}

TEST_F(TouchRippleTest, RippleMidSpreadIsGrabbed) {
    ripple_->setRippleColor(QColor::fromRgba(0x60000000));
    ripple_->child()->setStyleSheet(QStringLiteral("background: white"));
    ripple_->resize(600, 120);
    ripple_->show();
    press({40, 60});
    release({40, 60});
    advance(50);
    ASSERT_EQ(ripples().size(), 1u);
    // For 600 x 120 and this origin the full radius is about 606. At 50 ms the spread is between
    // 0.45 and 0.75, so the circle reaches 273 to 454 pixels, and the far sample, 550 away, lies
    // outside it.
    QImage image = ripple_->grab().toImage();
    // Dark around the origin, a soft edge, and the far end beyond the circle.
    const int atOrigin = QColor(image.pixel(40, 60)).lightness();
    const int atEdge = QColor(image.pixel(330, 60)).lightness();
    const int farEnd = QColor(image.pixel(590, 60)).lightness();
    EXPECT_LT(atOrigin + 30, farEnd);
    EXPECT_LT(atOrigin, atEdge);
    EXPECT_LT(atEdge, farEnd);
    ASSERT_TRUE(saveControlGrab(*ripple_, QStringLiteral("ripple_mid_spread")));
}

// The detector's double tap, which no guarded control installs.
class DoubleTapTest : public ::testing::Test {
protected:
    DoubleTapTest() {
        area_.resize(100, 100);
        detector_ = std::make_unique<TouchRippleGestureDetector>(&area_, &scheduler_);
        TouchRippleGestureHandlers handlers;
        handlers.onTap = [this](const QPointF&) { ++taps_; };
        // The return value tells the detector whether further presses go on counting; tests change
        // it through continues_.
        handlers.onDoubleTap = [this](const QPointF&, int count) {
            counts_.push_back(count);
            return continues_;
        };
        detector_->update(handlers, {});
    }
    // The time is absolute and must not fall. Down and up happen at the same moment, so a tap has
    // no length.
    void tapAt(int atMs) {
        scheduler_.advance(milliseconds(atMs) - scheduler_.now());
        detector_->handlePointer({TouchRipplePointerKind::down, {50, 50}});
        detector_->handlePointer({TouchRipplePointerKind::up, {50, 50}});
    }

    QWidget area_;
    ManualDelayScheduler scheduler_;
    // Declared after the area and the scheduler, whose addresses it was given, so it is destroyed
    // before them.
    std::unique_ptr<TouchRippleGestureDetector> detector_;
    int taps_ = 0;
    std::vector<int> counts_;
    bool continues_ = true;
};

TEST_F(DoubleTapTest, ASinglePressGoesToTheTapOnceTheWindowCloses) {
    tapAt(0);
    EXPECT_EQ(taps_, 0) << "the held press waits for the window";
    scheduler_.advance(milliseconds(260));
    EXPECT_EQ(taps_, 1);
    EXPECT_TRUE(counts_.empty());
}

TEST_F(DoubleTapTest, PressesWithinTheContinueWindowCountOn) {
    // The press at 200 completes the double tap and counts as 1. The next ones follow after 500
    // and 700 ms, inside the 750 ms allowed for continuing, and count as 2 and 3.
    tapAt(0);
    tapAt(200);
    tapAt(700);
    tapAt(1400);
    EXPECT_EQ(counts_, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(taps_, 0);
    scheduler_.advance(milliseconds(2000));
    // More than 750 ms have passed, so this press starts afresh, is held back like a first one,
    // and ends as a single tap.
    tapAt(scheduler_.now().count() + 10);
    scheduler_.advance(milliseconds(300));
    EXPECT_EQ(counts_.size(), 3u) << "the continuation ended 750 ms after the last press";
    EXPECT_EQ(taps_, 1);
}

TEST_F(DoubleTapTest, AHandlerThatStopsEndsTheCountAtOnce) {
    continues_ = false;
    // The handler's false after the press at 100 ends the run. The press at 300 would otherwise
    // have counted as 2, but it begins a new wait instead.
    tapAt(0);
    tapAt(100);
    tapAt(300);
    EXPECT_EQ(counts_, (std::vector<int>{1}));
}

}  // namespace
