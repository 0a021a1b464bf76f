/*
 * Tests the routine that fits a window to the screen it is on, with its retries, its choice of
 * display and its order of window calls. A fake window service stamps each recorded call with the
 * manual scheduler's time, so order and delays are checked together as text such as
 * "setPosition@550". Tasks are started first and then driven by a helper that runs one delay after
 * another. The last test puts a real widget behind the same routine while the delays stay
 * simulated.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <stdexcept>

#include "framework/delay_scheduler.h"
#include "plugins/desktop_window_manager.h"
#include "support/manual_delay_scheduler.h"
#include "window/window_manager.h"

namespace {

using std::chrono::milliseconds;

// Alternates between Qt events and the next scheduled delay until the task is done. The limit of
// 100 rounds turns a task that never finishes into a failure instead of a hang. The assertion
// returns from this helper only, so the calling test still runs its own checks.
void runWindowTask(QCoro::Task<void>& task, ManualDelayScheduler& scheduler) {
    for (int guard = 0; guard < 100 && !task.isReady(); ++guard) {
        QCoreApplication::processEvents();
        if (!task.isReady() && !scheduler.runNext()) {
            QCoreApplication::processEvents();
        }
    }
    ASSERT_TRUE(task.isReady());
}

// Window calls recorded with the scheduler's time; `missingFor` calls of window() report no
// window and `throwingPositions` calls of setPosition throw.
class FakeWindowService : public DesktopWindowService {
public:
    // The scheduler is kept by reference to read the time, so it must outlive the service.
    explicit FakeWindowService(const ManualDelayScheduler& scheduler) : scheduler_(scheduler) {}

    // Each call uses up one of the missing windows, which is why the counter is mutable in a const
    // method. Otherwise the address of a plain QObject stands for the window.
    QObject* window() const override {
        if (missingFor > 0) {
            --missingFor;
            return nullptr;
        }
        return const_cast<QObject*>(&windowObject);
    }
    std::vector<runtime::Display> allDisplays() const override { return displays; }
    std::optional<runtime::Display> primaryDisplay() const override { return primary; }
    QRectF bounds() const override { return currentBounds; }
    bool isFullScreen() const override { return fullScreen; }
    void leaveFullScreen() override {
        fullScreen = false;
        record("leaveFullScreen");
    }
    bool isMaximized() const override { return maximized; }
    void unmaximize() override {
        maximized = false;
        record("unmaximize");
    }
    // The call is recorded before it may throw, so failed attempts show up in the list too, while
    // the bounds stay as they were.
    void setPosition(QPointF position) override {
        record("setPosition");
        if (throwingPositions > 0) {
            --throwingPositions;
            throw std::runtime_error("window busy");
        }
        currentBounds.moveTopLeft(position);
    }
    void setSize(QSizeF size) override {
        record("setSize");
        currentBounds.setSize(size);
    }
    void setAlwaysOnTop(bool on) override { record(on ? "onTop" : "notOnTop"); }
    void show() override { record("show"); }
    void focus() override { record("focus"); }

    QObject windowObject;
    std::vector<runtime::Display> displays;
    std::optional<runtime::Display> primary;
    QRectF currentBounds{100, 100, 400, 300};
    bool fullScreen = false;
    bool maximized = false;
    mutable int missingFor = 0;
    int throwingPositions = 0;
    QStringList calls;

private:
    void record(const char* call) {
        calls << QStringLiteral("%1@%2").arg(QLatin1String(call)).arg(scheduler_.now().count());
    }

    const ManualDelayScheduler& scheduler_;
};

// The helper takes the origin first, while the display takes its size before it. The origin ends
// up as the visible position, which the display tests read back.
runtime::Display windowTestDisplay(QPointF origin, QSizeF size, QSizeF visibleSize) {
    return runtime::Display{QStringLiteral("screen"), size, origin, visibleSize};
}

struct AttemptCase {
    const char* name;
    // Counts the window() calls that find no window. Each attempt makes one such call, so 3 uses
    // up all three attempts.
    int missingFits;
    int throwingPositions;
    QStringList log;
    QStringList positionCalls;
    milliseconds finishedAt;
};

class DesktopWindowAttemptTest : public ::testing::TestWithParam<AttemptCase> {};

TEST_P(DesktopWindowAttemptTest, RetriesWithTheLoggedOutcomes) {
    const AttemptCase& c = GetParam();
    ManualDelayScheduler scheduler;
    FakeWindowService window(scheduler);
    window.displays = {windowTestDisplay({0, 0}, {1920, 1080}, {1920, 1040})};
    window.throwingPositions = c.throwingPositions;
    QStringList log;

    QCoro::Task<void> task = DesktopWindowManager::maximizeWindowOnCurrentScreen(
        window, scheduler, [&log](const QString& line) { log << line; });
    // Set after the call on purpose: the coroutine runs to its first wait as soon as it is called,
    // and a window() call made there must not use up the count.
    window.missingFor = c.missingFits;
    runWindowTask(task, scheduler);

    EXPECT_EQ(log, c.log);
    // The other window calls are left out here; a missing window gives no setPosition entry at
    // all, while a throwing one still does.
    EXPECT_EQ(window.calls.filter(QStringLiteral("setPosition")), c.positionCalls);
    EXPECT_EQ(scheduler.now(), c.finishedAt);
}

// An attempt starts at 500 ms and positions the window 50 ms later, and a success ends 250 ms
// after that, at 800. A failure adds 300 ms before the next attempt: a missing window at 500 leads
// to a new try at 800 and a position at 850, while a throw at 550 leads to 850 and 900. Nothing is
// waited for after the third failure, so the runs end at 1100 and 1250.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, DesktopWindowAttemptTest,
    ::testing::Values(AttemptCase{"SuccessAtOnce",
                                  0,
                                  0,
                                  {"maximize attempt 0: success"},
                                  {"setPosition@550"},
                                  milliseconds(800)},
                      AttemptCase{"FailOnceThenSuccess",
                                  1,
                                  0,
                                  {"maximize attempt 0: failed", "maximize attempt 1: success"},
                                  {"setPosition@850"},
                                  milliseconds(1100)},
                      AttemptCase{"ThreeFailures",
                                  3,
                                  0,
                                  {"maximize attempt 0: failed", "maximize attempt 1: failed",
                                   "maximize attempt 2: failed"},
                                  {},
                                  milliseconds(1100)},
                      AttemptCase{"ThrowThenSuccess",
                                  0,
                                  1,
                                  {"maximize error: window busy, attempt: 0",
                                   "maximize attempt 1: success"},
                                  {"setPosition@550", "setPosition@900"},
                                  milliseconds(1150)},
                      AttemptCase{"ThrowsEveryTime",
                                  0,
                                  3,
                                  {"maximize error: window busy, attempt: 0",
                                   "maximize error: window busy, attempt: 1",
                                   "maximize error: window busy, attempt: 2"},
                                  {"setPosition@550", "setPosition@900", "setPosition@1250"},
                                  milliseconds(1250)}),
    [](const ::testing::TestParamInfo<AttemptCase>& info) { return info.param.name; });

TEST(DesktopWindowFittingTest, LeavesFullScreenThenFitsTheSecondScreenAndDropsOnTop) {
    ManualDelayScheduler scheduler;
    FakeWindowService window(scheduler);
    window.displays = {windowTestDisplay({0, 0}, {1920, 1080}, {1920, 1040}),
                       windowTestDisplay({1920, 40}, {2560, 1440}, {2560, 1400})};
    // The centre is (2600, 600), which lies on the second screen, as that one spans 1920 to 4480.
    window.currentBounds = QRectF(2200, 300, 800, 600);
    window.fullScreen = true;
    window.maximized = true;

    QCoro::Task<void> task = DesktopWindowManager::maximizeWindowOnCurrentScreen(
        window, scheduler, [](const QString&) {});
    runWindowTask(task, scheduler);

    // The fit asks for the full 1440 height, not the visible 1400, and starts at the screen's own
    // offset.
    EXPECT_EQ(window.currentBounds, QRectF(1920, 40, 2560, 1440));
    // Full screen and maximized are left before the window is moved. It is raised on top together
    // with show and focus, and the flag is dropped 200 ms later so the window does not stay above
    // others.
    EXPECT_EQ(window.calls,
              QStringList({"leaveFullScreen@500", "unmaximize@500", "setPosition@550",
                           "setSize@550", "onTop@600", "show@600", "focus@600", "notOnTop@800"}));
}

// A failed display query is logged but does not cost an attempt: the primary display is used
// within attempt 0, which still succeeds.
TEST(DesktopWindowFittingTest, DisplayErrorFallsBackToThePrimary) {
    class FailingDisplays : public FakeWindowService {
    public:
        using FakeWindowService::FakeWindowService;
        std::vector<runtime::Display> allDisplays() const override {
            throw std::runtime_error("no screens");
        }
    };
    ManualDelayScheduler scheduler;
    FailingDisplays window(scheduler);
    window.primary = windowTestDisplay({0, 30}, {1280, 800}, {1280, 770});
    QStringList log;

    QCoro::Task<void> task = DesktopWindowManager::maximizeWindowOnCurrentScreen(
        window, scheduler, [&log](const QString& line) { log << line; });
    runWindowTask(task, scheduler);

    EXPECT_EQ(log, QStringList({"Get display error: no screens", "maximize attempt 0: success"}));
    EXPECT_EQ(window.currentBounds, QRectF(0, 30, 1280, 800));
}

struct HoldingCase {
    const char* name;
    QRectF bounds;
    qreal expectedOriginX;
};

class DesktopWindowDisplayTest : public ::testing::TestWithParam<HoldingCase> {};

TEST_P(DesktopWindowDisplayTest, PicksTheScreenHoldingTheCentre) {
    // The middle screen's visible size is unknown, so it never matches.
    const std::vector<runtime::Display> displays = {
        windowTestDisplay({0, 0}, {1000, 800}, {1000, 760}),
        windowTestDisplay({1000, 0}, {1000, 800}, {}),
        windowTestDisplay({2000, 0}, {1000, 800}, {1000, 760})};

    const std::optional<runtime::Display> display =
        DesktopWindowManager::displayHolding(displays, GetParam().bounds);

    // Must stop the test on an empty result, because the next line dereferences it.
    ASSERT_TRUE(display);
    EXPECT_EQ(display->visiblePosition.x(), GetParam().expectedOriginX);
}

// The centre decides, not the corner. Bounds at 800 with width 400 have their centre at x = 1000,
// the first screen's right edge, which still counts as inside. Bounds at 1300 are centred at 1500
// on the middle screen, which is skipped, so the first screen is taken just as for a centre
// outside every screen.
INSTANTIATE_TEST_SUITE_P(
    Centres, DesktopWindowDisplayTest,
    ::testing::Values(HoldingCase{"OnTheThird", QRectF(2100, 100, 400, 300), 2000},
                      HoldingCase{"RightEdgeOfTheFirstIncluded", QRectF(800, 0, 400, 200), 0},
                      HoldingCase{"UnknownVisibleAreaSkipped", QRectF(1300, 100, 400, 300), 0},
                      HoldingCase{"OutsideAllTakesTheFirst", QRectF(5000, 5000, 10, 10), 0}),
    [](const ::testing::TestParamInfo<HoldingCase>& info) { return info.param.name; });

// The fallback to the first screen needs a first screen, so an empty list has to give no value.
TEST(DesktopWindowDisplayTest, NoDisplaysGiveNone) {
    EXPECT_FALSE(DesktopWindowManager::displayHolding({}, QRectF(0, 0, 10, 10)));
}

TEST(DesktopWindowEngineTest, FitsARealWindowToItsScreen) {
    ManualDelayScheduler scheduler;
    QWidget widget;
    runtime::WindowManager manager(&widget);
    // A start size of 400 x 300 makes sure the fit has something to change.
    manager.setSize(QSizeF(400, 300));
    manager.show();
    EngineWindowService window(manager);

    QCoro::Task<void> task = DesktopWindowManager::maximizeWindowOnCurrentScreen(
        window, scheduler, [](const QString&) {});
    runWindowTask(task, scheduler);

    const QScreen* screen = widget.screen();
    ASSERT_NE(screen, nullptr);
    // The screen's full size asked for, the frame keeps to the visible area.
    EXPECT_EQ(widget.frameGeometry(), screen->availableGeometry());
    // The flag was raised during the fit, so finding it cleared shows that the last delayed step
    // ran.
    EXPECT_FALSE(widget.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(widget.isVisible());
}

}  // namespace
