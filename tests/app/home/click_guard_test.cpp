/*
 * Checks how clickable wrappers decide whether a tap, a long tap or a key press runs its callback.
 * Guarded controls pass through a disabled switch, an optional login check and a debounce, whose
 * stamp of the last accepted tap is shared by the controls under one holder; plain ones run on
 * each tap. ClickGuardTest hangs a debounce on a root widget and gives it a clock that the tests
 * move, and ClickGuardKeyboardWindow does the same for a real, active window, where Tab, Enter and
 * Space can be tried. Run counters captured by reference tell which taps got through.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <memory>
#include <vector>

#include "framework/app_context.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/click_debounce.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/click/touch_ripple.h"
#include "lib_base/route/navigator.h"
#include "new/utils/user_util.h"
#include "page/login/phone/phone_page.h"
#include "support/manual_delay_scheduler.h"
#include "support/test_navigation.h"
#include "support/utils_fixed_clock.h"
#include "theme/keyboard_focus_ring.h"

namespace {

using std::chrono::milliseconds;

// A click, and the events it posted.
void clickGuardTap(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    // Work that the click put in the event queue is done before this returns, so callers can
    // compare their counters straight away.
    QCoreApplication::processEvents();
}

// Guarded controls below one root that holds their debounce, on a clock the test moves.
class ClickGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_.set(FixedClock::at(QDateTime(QDate(2100, 1, 1), QTime(8, 0))));
        debounce_->setClock(&clock_);
    }

    // The clock stands still between calls, so two taps without an advance happen at the same
    // instant. A negative amount sets it back.
    void advance(milliseconds by) { clock_.set(clock_.now() + by); }

    // The control goes under root_ so that it finds debounce_ there. The callback holds a
    // reference to runs, so the counter must live as long as the control can still be tapped.
    QWidget* control(int& runs, CustomClickOptions options = {}) {
        QWidget* wrapper = unownedControl(runs, std::move(options));
        wrapper->setParent(&root_);
        // owned_ is the last member and so is destroyed first. Each control then takes itself off
        // root_'s list of children before root_ deletes what is left, and nothing is deleted
        // twice.
        owned_.emplace_back(wrapper);
        return wrapper;
    }

    // One for a window to own.
    static QWidget* unownedControl(int& runs, CustomClickOptions options = {}) {
        QWidget* wrapper = onCustomClick(
            new QLabel(QStringLiteral("按钮")), [&runs] { ++runs; }, std::move(options));
        wrapper->resize(120, 40);
        return wrapper;
    }

    // A guarded control and a plain one, each counting its runs, for a window to own.
    struct GuardedAndPlain {
        GuardedAndPlain() = default;
        // Not copyable, because the callbacks hold the address of this object's counters; those of
        // a copy would go on counting in the original. In the tests it is declared before the
        // window, so the counters outlive the controls.
        GuardedAndPlain(const GuardedAndPlain&) = delete;
        GuardedAndPlain& operator=(const GuardedAndPlain&) = delete;

        int guardedRuns = 0;
        int plainRuns = 0;
        QWidget* guarded = unownedControl(guardedRuns);
        QWidget* plain = onClick(new QLabel(QStringLiteral("链接")), [this] { ++plainRuns; });
    };

    FixedClock clock_;
    QWidget root_;
    // Owned by root_ as its child, so it is not deleted here. It must be declared after root_, and
    // clock_ stands above both because the debounce keeps a pointer to it.
    ClickDebounce* debounce_ = new ClickDebounce(&root_);
    std::vector<std::unique_ptr<QWidget>> owned_;
};

// A shown, active window with a text field, which holds the focus, above the given controls,
// whose debounce goes by `clock`.
struct ClickGuardKeyboardWindow {
    // Adding the controls to the window's layout makes the window their parent and owner, and puts
    // them below the debounce made here.
    ClickGuardKeyboardWindow(const std::vector<QWidget*>& controls, const Clock& clock) {
        (new ClickDebounce(&window))->setClock(&clock);
        auto* column = new QVBoxLayout(&window);
        column->addWidget(field);
        for (QWidget* control : controls) {
            column->addWidget(control);
        }
        window.show();
        window.activateWindow();
        // Kept as a flag because gtest's fatal assertions cannot be used in a constructor. Each
        // test asserts it before sending keys, since focus needs an active window.
        active = QTest::qWaitForWindowActive(&window);
        // With the focus in the field above the controls, the first Tab goes to the first control
        // that accepts it.
        field->setFocus();
    }

    // The key goes where the focus is, as a key on the keyboard does.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    }

    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    bool active = false;
};

struct TapStep {
    int atMs;     // since the first tap
    int control;  // 0 or 1
    // Whether this tap is expected to reach its callback.
    bool runs;
};

// Steps are listed in order of time and start at 0, since the test advances its clock by the
// difference between neighbours.
struct DebounceCase {
    const char* name;
    std::vector<TapStep> steps;
};

// The interval is 300 ms and must be exceeded: 300 is refused and 301 runs. A refused tap does not
// renew it. With taps every 200 ms, the one at 400 is measured from 0, not from 200, and runs; 600
// is then refused and 800 runs.
TEST_F(ClickGuardTest, SharedDebounceAcceptsOnlyAfterTheIntervalSinceTheLastAcceptedTap) {
    const std::vector<DebounceCase> cases = {
        {"first tap", {{0, 0, true}}},
        {"250 ms apart", {{0, 0, true}, {250, 0, false}}},
        {"350 ms apart", {{0, 0, true}, {350, 0, true}}},
        {"the interval itself is refused", {{0, 0, true}, {300, 0, false}, {301, 0, true}}},
        {"another control 100 ms later", {{0, 0, true}, {100, 1, false}}},
        {"every 200 ms",
         {{0, 0, true}, {200, 0, false}, {400, 0, true}, {600, 0, false}, {800, 0, true}}},
    };
    for (const DebounceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the clock well past the last accepted tap of the case before, which would
        // otherwise refuse this one's first tap.
        advance(std::chrono::seconds(10));
        int runs[2] = {0, 0};
        QWidget* controls[2] = {control(runs[0]), control(runs[1])};
        int expected[2] = {0, 0};
        int now = 0;
        for (const TapStep& step : c.steps) {
            // Turns times since the first tap into steps of the clock: from 200 to 400 it moves
            // 200 ms.
            advance(milliseconds(step.atMs - now));
            now = step.atMs;
            clickGuardTap(controls[step.control]);
            expected[step.control] += step.runs ? 1 : 0;
            EXPECT_EQ(runs[step.control], expected[step.control]) << "tap at " << step.atMs;
        }
    }
}

// The program's root view holds the one debounce; a window opened over it (a popup, a
// full-screen page) shares it, and only a tree that no holder lies above keeps one of its own.
TEST_F(ClickGuardTest, ControlsShareTheDebounceOfTheNearestHolderAbove) {
    int rootRuns = 0;
    QWidget* inRoot = control(rootRuns);
    // A top-level window on screen, yet still a child of root_, so the search for a holder goes up
    // through it to root_'s debounce.
    auto* popup = new QWidget(&root_, Qt::Window);
    int popupRuns = 0;
    QWidget* inPopup = unownedControl(popupRuns);
    inPopup->setParent(popup);
    int aloneRuns = 0;
    const std::unique_ptr<QWidget> alone(unownedControl(aloneRuns));

    clickGuardTap(inRoot);
    advance(milliseconds(100));
    clickGuardTap(inPopup);
    // Tapped at the same moment as the refused popup control; it runs, because the stamp set in
    // root_ does not count for this tree.
    clickGuardTap(alone.get());
    EXPECT_EQ(rootRuns, 1);
    EXPECT_EQ(popupRuns, 0) << "the window over the root shares its stamp";
    EXPECT_EQ(aloneRuns, 1) << "a tree without a holder has a stamp of its own";
    EXPECT_EQ(&ClickDebounce::of(inPopup), debounce_);
    // The wrapper and the label inside it must get the same debounce, not one each.
    EXPECT_EQ(&ClickDebounce::of(alone.get()), &ClickDebounce::of(alone->findChild<QLabel*>()));
    EXPECT_NE(&ClickDebounce::of(alone.get()), debounce_);
}

TEST_F(ClickGuardTest, ClockSetBackDoesNotKeepRefusing) {
    int runs = 0;
    QWidget* button = control(runs);
    clickGuardTap(button);
    // The time since the last accepted tap is now minus one hour. Compared simply with 300 ms it
    // would refuse every tap until the clock caught up.
    advance(-std::chrono::hours(1));
    clickGuardTap(button);
    EXPECT_EQ(runs, 2);
}

TEST_F(ClickGuardTest, AbsentOnTapStillMovesTheStamp) {
    // The callback is empty. Its tap still counts as accepted, which is why the other control is
    // refused 100 ms later.
    QWidget* silent = onCustomClick(new QLabel, {});
    silent->setParent(&root_);
    owned_.emplace_back(silent);
    silent->resize(40, 40);
    int runs = 0;
    QWidget* other = control(runs);
    clickGuardTap(silent);
    advance(milliseconds(100));
    clickGuardTap(other);
    EXPECT_EQ(runs, 0);
}

TEST_F(ClickGuardTest, DisabledControlRunsNothingAndLeavesTheStampUntilEnabled) {
    // The options keep a pointer to this switch, so it is declared ahead of the control's tap and
    // lives until the test ends.
    Rx<bool> disabled(true);
    int runs = 0;
    int longTaps = 0;
    CustomClickOptions options;
    options.disabledNotifier = &disabled;
    options.enableSplashColor = true;
    options.onLongTap = [&longTaps] { ++longTaps; };
    QWidget* button = control(runs, options);
    auto* ripple = qobject_cast<TouchRipple*>(button);
    ASSERT_NE(ripple, nullptr);
    // Splash colour is on in the options, but the disabled state takes precedence and leaves the
    // ripple fully transparent.
    EXPECT_EQ(ripple->rippleColor().rgba(), 0x00000000u);
    EXPECT_EQ(ripple->cursor().shape(), Qt::PointingHandCursor);

    clickGuardTap(button);
    EXPECT_EQ(runs, 0);
    int otherRuns = 0;
    clickGuardTap(control(otherRuns));
    EXPECT_EQ(otherRuns, 1) << "a refused disabled tap must not move the stamp";

    // The long tap skips every guard, the disabled switch included.
    ManualDelayScheduler scheduler;
    // Replaces the ripple's timer before the press, so that the hold is measured on this scheduler
    // and not in real time.
    ripple->setDelayScheduler(scheduler);
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    scheduler.advance(milliseconds(1150));
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(longTaps, 1);

    disabled.set(false);
    // The colour follows the switch at once, with no new tap or event needed.
    EXPECT_EQ(ripple->rippleColor().rgba(), 0x1A000000u);
    // The other control's accepted tap set the shared stamp. Moving on 400 ms clears the 300 ms
    // interval, so disabling is the one guard being tested.
    advance(milliseconds(400));
    clickGuardTap(button);
    EXPECT_EQ(runs, 1);
}

TEST_F(ClickGuardTest, LoginCheckOpensTheLoginPageWithoutTouchingTheStamp) {
    NavigatorKey key;
    Navigator::Options navigatorOptions;
    navigatorOptions.key = &key;
    // Supplies a bare page for any route name, so that the navigator has something below the login
    // page.
    navigatorOptions.onGenerateRoute = [](const RouteSettings& settings) {
        return std::make_unique<Route>(settings, new QWidget());
    };
    Navigator navigator(navigatorOptions);
    testNavigation().setCurrentDesktopNavigatorSource([&key] { return &key; });
    int runs = 0;
    CustomClickOptions options;
    options.loginTasks = &appContext().tasks();
    options.isLoggedIn = [] { return UserUtil::isLogin(); };
    // The user is not logged in here, so the login page is pushed and the callback does not run.
    clickGuardTap(control(runs, options));
    ASSERT_FALSE(navigator.routes().isEmpty());
    auto* login = qobject_cast<PhonePage*>(navigator.routes().last()->page());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->entryType(), LoginEntryType::normal);
    EXPECT_EQ(runs, 0);
    int otherRuns = 0;
    // No time has passed since the tap that led to the login page. This one is accepted, which
    // shows that the login check comes before the stamp is set.
    clickGuardTap(control(otherRuns));
    EXPECT_EQ(otherRuns, 1);
    // The source returns the address of the local key, so it must be cleared before the key goes
    // out of scope. The page names recorded by the push are cleared as well, for the tests that
    // follow.
    testNavigation().setCurrentDesktopNavigatorSource({});
    ones().clearPageNames();
}

TEST_F(ClickGuardTest, LoginCheckLetsALoggedInUserTapThrough) {
    int runs = 0;
    CustomClickOptions options;
    options.loginTasks = &appContext().tasks();
    options.isLoggedIn = [] { return true; };
    clickGuardTap(control(runs, options));
    EXPECT_EQ(runs, 1);
}

// A hold of 600 ms still ends as a tap, while one of 2000 ms has already run the long tap and its
// release adds no tap. Leaving the control cancels both, even if the pointer comes back before the
// release.
TEST_F(ClickGuardTest, PressGesturesDecideBetweenTapLongTapAndNothing) {
    struct GestureCase {
        const char* name;
        int holdMs;
        bool leaves;
        int taps;
        int longTaps;
    };
    const GestureCase cases[] = {
        {"quick tap", 50, false, 1, 0},
        {"held short of the long tap", 600, false, 1, 0},
        {"held past the long tap", 2000, false, 0, 1},
        {"moved out and back", 50, true, 0, 0},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        advance(std::chrono::seconds(10));
        int taps = 0;
        int longTaps = 0;
        CustomClickOptions options;
        options.onLongTap = [&longTaps] { ++longTaps; };
        QWidget* button = control(taps, options);
        ManualDelayScheduler scheduler;
        qobject_cast<TouchRipple*>(button)->setDelayScheduler(scheduler);
        const QPoint centre = button->rect().center();
        QTest::mousePress(button, Qt::LeftButton, {}, centre);
        if (c.leaves) {
            // One pixel beyond the right edge is enough to count as having left.
            QTest::mouseMove(button, QPoint(button->width() + 1, centre.y()));
            QTest::mouseMove(button, centre);
        }
        // Time moves while the button is down, so a long tap falls due before the release.
        scheduler.advance(milliseconds(c.holdMs));
        QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
        QCoreApplication::processEvents();
        EXPECT_EQ(taps, c.taps);
        EXPECT_EQ(longTaps, c.longTaps);
    }
}

TEST_F(ClickGuardTest, RippleColourFollowsTheSplashSwitchUnlessOneIsGiven) {
    struct ColourCase {
        bool splash;
        std::optional<QColor> given;
        bool disabled;
        QRgb expected;
    };
    const ColourCase cases[] = {
        {true, std::nullopt, false, 0x1A000000},
        {false, std::nullopt, false, 0x00000000},
        {true, std::nullopt, true, 0x00000000},
        {false, QColor::fromRgba(0x80FF0000), true, 0x80FF0000},
    };
    for (const ColourCase& c : cases) {
        CustomClickOptions options;
        options.enableSplashColor = c.splash;
        options.rippleColor = c.given;
        EXPECT_EQ(customClickRippleColor(options, c.disabled).rgba(), c.expected);
    }
}

// Both taps fall in the same instant, where a debounce would let one through.
TEST_F(ClickGuardTest, PlainClickHasNoGuard) {
    int runs = 0;
    std::unique_ptr<QWidget> plain(onClick(new QLabel, [&runs] { ++runs; }));
    plain->resize(40, 40);
    clickGuardTap(plain.get());
    clickGuardTap(plain.get());
    EXPECT_EQ(runs, 2);
}

TEST_F(ClickGuardTest, TabReachesGuardedAndPlainControlsAndRingsThem) {
    const KeyboardFocusRing ring;
    GuardedAndPlain controls;
    // Bound by reference, so the names read the live counters that the callbacks increase.
    auto& [guardedRuns, plainRuns, guarded, plain] = controls;
    ClickGuardKeyboardWindow w({guarded, plain}, clock_);
    ASSERT_TRUE(w.active);

    w.press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), guarded);
    EXPECT_EQ(ring.ringed(), guarded);
    w.press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), plain);
    EXPECT_EQ(ring.ringed(), plain);
    // Shift is sent along with Backtab, as a keyboard does for Shift+Tab.
    w.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(ring.ringed(), guarded);
    EXPECT_EQ(guardedRuns + plainRuns, 0) << "reaching a control taps nothing";
}

TEST_F(ClickGuardTest, EnterAndSpaceTapTheFocusedControlOnceThroughItsGuards) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Return", Qt::Key_Return, {}},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Space", Qt::Key_Space, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        advance(std::chrono::seconds(10));
        GuardedAndPlain controls;
        auto& [guardedRuns, plainRuns, guarded, plain] = controls;
        ClickGuardKeyboardWindow w({guarded, plain}, clock_);
        ASSERT_TRUE(w.active);
        // From the field to the guarded control, which is first in the column.
        w.press(Qt::Key_Tab);
        w.press(c.key, c.modifiers);
        EXPECT_EQ(guardedRuns, 1);
        // The shared debounce holds the key as it holds a click.
        advance(milliseconds(100));
        w.press(c.key, c.modifiers);
        EXPECT_EQ(guardedRuns, 1);
        w.press(Qt::Key_Tab);
        w.press(c.key, c.modifiers);
        // Two presses with no time between them both run, and the guarded count stays at 1 because
        // each key goes to the focused control alone.
        w.press(c.key, c.modifiers);
        EXPECT_EQ(plainRuns, 2) << "the plain control has no guard";
        EXPECT_EQ(guardedRuns, 1);
    }
}

TEST_F(ClickGuardTest, DisabledControlIsNoTabStopAndIgnoresTheKeys) {
    Rx<bool> disabled(true);
    int runs = 0;
    CustomClickOptions options;
    options.disabledNotifier = &disabled;
    QWidget* guarded = unownedControl(runs, options);
    int plainRuns = 0;
    QWidget* plain = onClick(new QLabel(QStringLiteral("链接")), [&plainRuns] { ++plainRuns; });
    ClickGuardKeyboardWindow w({guarded, plain}, clock_);
    ASSERT_TRUE(w.active);

    w.press(Qt::Key_Tab);
    // The guarded control comes first in the column but is passed over, so the focus lands on the
    // plain one.
    EXPECT_EQ(QApplication::focusWidget(), plain);
    // Focus it got before it was disabled.
    guarded->setFocus();
    // setFocus() can put the focus on a control that Tab skips, so the keys have to check the
    // switch themselves.
    w.press(Qt::Key_Return);
    w.press(Qt::Key_Space);
    EXPECT_EQ(runs, 0);

    disabled.set(false);
    // Back to the start, so that the next Tab shows the enabled control has become a stop again.
    w.field->setFocus();
    w.press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), guarded);
    w.press(Qt::Key_Return);
    EXPECT_EQ(runs, 1);
}

// A window turning active hands its first Tab stop the focus; a stray Enter or Space then
// must not tap a control the learner never reached.
TEST_F(ClickGuardTest, AWindowTurningActiveGivesNoControlTheKeys) {
    GuardedAndPlain controls;
    auto& [guardedRuns, plainRuns, guarded, plain] = controls;
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(guarded);
    column->addWidget(plain);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Lets the events that follow activation run before the focus is looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    // Sent to the window itself because no widget has the focus, so press(), which aims at the
    // focus widget, cannot be used yet.
    QTest::keyClick(&window, Qt::Key_Space);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(guardedRuns + plainRuns, 0);

    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), guarded);
    ClickGuardKeyboardWindow::press(Qt::Key_Return);
    EXPECT_EQ(guardedRuns, 1);
}

TEST_F(ClickGuardTest, AClickLeavesTheFocusWhereItWas) {
    const KeyboardFocusRing ring;
    GuardedAndPlain controls;
    auto& [guardedRuns, plainRuns, guarded, plain] = controls;
    ClickGuardKeyboardWindow w({guarded, plain}, clock_);
    ASSERT_TRUE(w.active);

    // The guarded control is clicked first and sets the stamp; the plain one runs in the same
    // instant because it does not consult it.
    clickGuardTap(guarded);
    clickGuardTap(plain);
    EXPECT_EQ(guardedRuns, 1);
    EXPECT_EQ(plainRuns, 1);
    EXPECT_EQ(QApplication::focusWidget(), w.field);

    // Nor does it take the focus, or its ring, from a control that Tab reached.
    w.press(Qt::Key_Tab);
    clickGuardTap(plain);
    EXPECT_EQ(plainRuns, 2);
    EXPECT_EQ(QApplication::focusWidget(), guarded);
    EXPECT_EQ(ring.ringed(), guarded);
}

}  // namespace
