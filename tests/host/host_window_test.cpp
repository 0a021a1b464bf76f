#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>
#include <vector>

#include "engine/engine.h"
#include "engine/view_controller.h"
#include "host_test_fakes.h"
#include "method_call_helper.h"

namespace {

using runtime::WindowMessage;
using runtime::WindowMessageResult;
using runtime::WindowMessageType;
using Intervals = std::vector<int>;

WindowMessage message(WindowMessageType type, uintptr_t wparam = 0) {
    WindowMessage m;
    m.type = type;
    m.wparam = wparam;
    return m;
}

class HostWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.create());
        harness.timer->armedIntervals.clear();
    }

    host::HostWindow& window() { return harness.window; }
    runtime::Engine& engine() { return *window().viewController()->engine(); }
    QWidget& view() { return *window().viewController()->view(); }
    RedrawTimerRecord& timer() { return *harness.timer; }

    // Every message is answered by the runtime with `result`, and recorded.
    void answerEveryMessage(intptr_t result) {
        engine().addTopLevelMessageDelegate([this, result](const WindowMessage& m) {
            offered.push_back(m.type);
            return WindowMessageResult(result);
        });
    }

    // Moves the view away so that a resynchronisation shows.
    void misplaceView() { view().setGeometry(0, 0, 1, 1); }
    bool viewFillsWindow() { return view().geometry() == window().rect(); }

    HostWindowHarness harness;
    std::vector<WindowMessageType> offered;
};

TEST_F(HostWindowTest, EmbedsTheViewAndRegistersThePlugins) {
    EXPECT_EQ(view().parentWidget(), &window());
    EXPECT_TRUE(viewFillsWindow());
    EXPECT_EQ(engine().pluginNames().size(), 17u);
    EXPECT_EQ(replyText(callMethod(engine().messenger(), "device_util", "getVersionName")),
              "1.0.0");
}

TEST_F(HostWindowTest, StaysHiddenUntilTheAppShowsIt) {
    EXPECT_FALSE(window().ShowNormal());
    EXPECT_FALSE(window().isVisible());
    // The app's entry runs on the event loop and shows the window itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().isVisible(); }, 5000));
    EXPECT_TRUE(window().ShowNormal());
}

TEST(HostWindowCreation, FailsWithoutTheAppModule) {
    QTemporaryDir emptyDir;
    HostWindowHarness harness(runtime::RuntimeProject::fromDataFolder(emptyDir.path()));
    EXPECT_FALSE(harness.create());
    EXPECT_EQ(harness.window.viewController(), nullptr);
    EXPECT_FALSE(harness.window.hasTopLevel());
    EXPECT_FALSE(harness.window.ShowNormal());
}

TEST(HostWindowPlacement, ScalesByTheScreenAtTheOriginThenMapsToLogicalPixels) {
    const struct {
        host::platform::ScreenScale scale;
        QRect expected;
    } cases[] = {
        {{96, 1.0}, {448, 220, 1024, 640}},
        {{144, 1.0}, {672, 330, 1536, 960}},
        {{144, 1.5}, {448, 220, 1024, 640}},
    };
    for (const auto& c : cases) {
        HostWindowHarness harness;
        harness.screens.scale = c.scale;
        ASSERT_TRUE(harness.create());
        EXPECT_EQ(harness.screens.askedAt, QPoint(448, 220));
        EXPECT_EQ(harness.window.geometry(), c.expected) << c.scale.dpi;
    }
}

struct BurstCase {
    const char* name;
    WindowMessage message;
    Intervals armed;  // the timer's arming right after the message
};

class RedrawBurstTable : public HostWindowTest,
                         public ::testing::WithParamInterface<std::tuple<BurstCase, bool>> {};

TEST_P(RedrawBurstTable, StartsTheBurstOfItsMessage) {
    const auto& [c, runtimeAnswers] = GetParam();
    if (runtimeAnswers) {
        answerEveryMessage(7);
    }
    const WindowMessageResult result = window().HandleMessage(c.message);
    EXPECT_EQ(timer().armedIntervals, c.armed);
    if (runtimeAnswers) {
        EXPECT_EQ(result, WindowMessageResult(7)) << "the runtime's answer is returned";
    }
}

constexpr uintptr_t kPowerSuspend = 4;
constexpr uintptr_t kPowerStatusChange = 0xA;

INSTANTIATE_TEST_SUITE_P(
    Messages, RedrawBurstTable,
    ::testing::Combine(
        ::testing::Values(
            BurstCase{"SizeRestored", message(WindowMessageType::Size), {60}},
            BurstCase{"SizeMaximized",
                      message(WindowMessageType::Size, WindowMessage::kSizeMaximized),
                      {60}},
            BurstCase{"SizeMinimized",
                      message(WindowMessageType::Size, WindowMessage::kSizeMinimized),
                      {}},
            BurstCase{"SettingChange", message(WindowMessageType::SettingChange), {60}},
            BurstCase{"DisplayChange", message(WindowMessageType::DisplayChange), {60}},
            BurstCase{
                "ResumeAutomatic",
                message(WindowMessageType::PowerBroadcast, WindowMessage::kPowerResumeAutomatic),
                {60}},
            BurstCase{
                "ResumeCritical",
                message(WindowMessageType::PowerBroadcast, WindowMessage::kPowerResumeCritical),
                {60}},
            BurstCase{
                "ResumeSuspend",
                message(WindowMessageType::PowerBroadcast, WindowMessage::kPowerResumeSuspend),
                {60}},
            BurstCase{"Suspend", message(WindowMessageType::PowerBroadcast, kPowerSuspend), {}},
            BurstCase{
                "PowerStatus", message(WindowMessageType::PowerBroadcast, kPowerStatusChange), {}},
            BurstCase{"DpiChanged", message(WindowMessageType::DpiChanged), {40}},
            BurstCase{"OtherTimer", message(WindowMessageType::Timer, 1), {}},
            BurstCase{"Activate", message(WindowMessageType::Activate), {}},
            BurstCase{"FontChange", message(WindowMessageType::FontChange), {}},
            BurstCase{"Colorization", message(WindowMessageType::ColorizationChanged), {}}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_Answered" : "_Unanswered");
    });

TEST_F(HostWindowTest, ShortBurstResyncsThreeTimesThenStops) {
    window().HandleMessage(message(WindowMessageType::SettingChange));
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(timer().running) << "tick " << tick;
        misplaceView();
        timer().tick();
        EXPECT_TRUE(viewFillsWindow()) << "tick " << tick;
    }
    EXPECT_FALSE(timer().running);
    EXPECT_EQ(timer().armedIntervals, Intervals({60, 80, 80}));
}

TEST_F(HostWindowTest, DpiBurstResyncsTenTimes) {
    window().HandleMessage(message(WindowMessageType::DpiChanged));
    int ticks = 0;
    while (timer().running && ticks < 20) {
        timer().tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 10);
    Intervals expected(10, 80);
    expected.front() = 40;
    EXPECT_EQ(timer().armedIntervals, expected);
}

TEST_F(HostWindowTest, NewBurstRestartsTheRunningOne) {
    window().HandleMessage(message(WindowMessageType::Size));
    timer().tick();
    window().HandleMessage(message(WindowMessageType::DpiChanged));
    int ticks = 0;
    while (timer().running && ticks < 20) {
        timer().tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 10);
}

TEST_F(HostWindowTest, RedrawTicksAreNotOfferedToTheRuntime) {
    answerEveryMessage(1);
    window().HandleMessage(message(WindowMessageType::Size));
    offered.clear();
    timer().tick();
    EXPECT_TRUE(offered.empty());
}

TEST_F(HostWindowTest, MinimisingStartsNoBurstAndRestoringDoes) {
    window().setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(timer().armedIntervals.empty());
    window().setWindowState(Qt::WindowNoState);
    EXPECT_EQ(timer().armedIntervals, Intervals({60}));
}

struct DpiRectCase {
    const char* name;
    std::optional<QRect> suggested;
    bool moves;
};

class DpiSuggestedRect : public HostWindowTest,
                         public ::testing::WithParamInterface<DpiRectCase> {};

TEST_P(DpiSuggestedRect, MovesOnlyToAPositiveRectAndAlwaysResyncs) {
    const DpiRectCase& c = GetParam();
    const QRect before = window().geometry();
    misplaceView();
    WindowMessage dpi = message(WindowMessageType::DpiChanged);
    dpi.suggestedRect = c.suggested;
    EXPECT_EQ(window().HandleMessage(dpi), WindowMessageResult(0));
    EXPECT_EQ(window().geometry(), c.moves ? *c.suggested : before);
    EXPECT_TRUE(viewFillsWindow());
    EXPECT_EQ(timer().armedIntervals, Intervals({40}));
}

INSTANTIATE_TEST_SUITE_P(Rects, DpiSuggestedRect,
                         ::testing::Values(DpiRectCase{"None", std::nullopt, false},
                                           DpiRectCase{"Empty", QRect(), false},
                                           DpiRectCase{"ZeroWidth", QRect(10, 10, 0, 500), false},
                                           DpiRectCase{"Positive", QRect(100, 50, 900, 600), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostWindowTest, FontChangeReloadsTheEngineFonts) {
    QSignalSpy reloaded(&engine(), &runtime::Engine::systemFontsReloaded);
    window().HandleMessage(message(WindowMessageType::FontChange));
    EXPECT_EQ(reloaded.count(), 1);
}

TEST_F(HostWindowTest, CloseShutsTheEngineDown) {
    window().close();
    EXPECT_EQ(window().viewController(), nullptr);
    EXPECT_FALSE(window().hasTopLevel());
}

struct ThemeCase {
    const char* name;
    std::optional<bool> appsUseLight;
    std::vector<bool> appliedDark;  // at creation, then after a colour-scheme change
};

class TitleBarThemeTable : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(TitleBarThemeTable, FollowsTheAppsThemeAtCreationAndOnColourChange) {
    const ThemeCase& c = GetParam();
    HostWindowHarness harness;
    harness.theme.appsUseLight = c.appsUseLight;
    ASSERT_TRUE(harness.create());
    harness.window.HandleMessage(message(WindowMessageType::SettingChange));
    harness.window.HandleMessage(message(WindowMessageType::ColorizationChanged));
    EXPECT_EQ(harness.theme.appliedDark, c.appliedDark);
}

INSTANTIATE_TEST_SUITE_P(Preferences, TitleBarThemeTable,
                         ::testing::Values(ThemeCase{"Dark", false, {true, true}},
                                           ThemeCase{"Light", true, {false, false}},
                                           ThemeCase{"Unreadable", std::nullopt, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
