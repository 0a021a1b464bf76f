#include <gtest/gtest.h>

#include <QWidget>

#include "engine/engine.h"
#include "engine/plugin_registrar.h"
#include "engine/view_controller.h"
#include "engine_test_support.h"
#include "plugins/published_plugins.h"
#include "window/multi_window.h"
#include "window/window_manager.h"

namespace runtime {
namespace {

using testing::argumentsSeenByEntry;
using testing::pluginsSeenByEntry;
using testing::probeProject;
using testing::waitForFrame;

// The main engine of the probe app with the multi-window plugin, and a hook that registers
// a plugin named after the sub-window's order of creation plus the window manager.
class MultiWindowTest : public ::testing::Test {
protected:
    MultiWindowTest() : main_(800, 600, probeProject()) {
        plugins::registerMultiWindow(mainEngine().registrarForPlugin(plugins::kMultiWindowPlugin));
        multiWindow().setWindowCreatedHook([this](ViewController& controller) {
            ++hookCalls_;
            Engine& engine = *controller.engine();
            engine.registrarForPlugin("SubWindowPlugin" + std::to_string(hookCalls_));
            plugins::registerWindowManager(
                engine.registrarForPlugin(plugins::kWindowManagerPlugin));
        });
    }

    Engine& mainEngine() { return *main_.engine(); }
    MultiWindow& multiWindow() { return *mainEngine().service<MultiWindow>(); }
    Engine& subEngine(int windowId) { return *multiWindow().controller(windowId)->engine(); }

    ViewController main_;
    int hookCalls_ = 0;
};

TEST_F(MultiWindowTest, EachSubWindowRunsTheEntryWithItsOwnRegistrations) {
    const int first = multiWindow().createWindow(QStringLiteral("{\"page\":\"a\"}"));
    const int second = multiWindow().createWindow(QStringLiteral("{\"page\":\"b\"}"));
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    ASSERT_NE(first, second);
    EXPECT_EQ(hookCalls_, 2);
    ASSERT_TRUE(waitForFrame(subEngine(second)));

    const std::pair<int, const char*> windows[] = {{first, "{\"page\":\"a\"}"},
                                                   {second, "{\"page\":\"b\"}"}};
    for (const auto& [windowId, arguments] : windows) {
        Engine& engine = subEngine(windowId);
        const QString plugin = QStringLiteral("SubWindowPlugin%1").arg(windowId == first ? 1 : 2);
        EXPECT_EQ(argumentsSeenByEntry(engine),
                  QStringList({"multi_window", QString::number(windowId), arguments}));
        EXPECT_EQ(pluginsSeenByEntry(engine), QStringList({plugin, plugins::kWindowManagerPlugin}));
        EXPECT_EQ(engine.pluginNames().size(), 2u);
        EXPECT_EQ(engine.project().appLibraryPath, mainEngine().project().appLibraryPath);
        EXPECT_FALSE(engine.view()->window()->isVisible());
    }
    EXPECT_NE(subEngine(first).service<WindowManager>(),
              subEngine(second).service<WindowManager>());
    EXPECT_EQ(mainEngine().pluginNames(), std::vector<std::string>({plugins::kMultiWindowPlugin}));
}

TEST_F(MultiWindowTest, SubWindowServicesActOnTheirOwnWindow) {
    const int first = multiWindow().createWindow({});
    const int second = multiWindow().createWindow({});

    subEngine(first).service<WindowManager>()->setTitle(QStringLiteral("first"));

    QWidget* firstWindow = subEngine(first).view()->window();
    QWidget* secondWindow = subEngine(second).view()->window();
    EXPECT_NE(firstWindow, secondWindow);
    EXPECT_NE(firstWindow, subEngine(first).view());
    EXPECT_EQ(firstWindow->windowTitle(), QStringLiteral("first"));
    EXPECT_TRUE(secondWindow->windowTitle().isEmpty());
}

TEST_F(MultiWindowTest, ClosingOneSubWindowLeavesTheOthers) {
    const int first = multiWindow().createWindow({});
    const int second = multiWindow().createWindow({});
    QPointer<QWidget> firstWindow = subEngine(first).view()->window();

    multiWindow().closeWindow(first);

    EXPECT_EQ(multiWindow().controller(first), nullptr);
    EXPECT_TRUE(firstWindow.isNull());
    ASSERT_NE(multiWindow().controller(second), nullptr);
    EXPECT_TRUE(waitForFrame(subEngine(second)));
}

TEST(MultiWindowFailureTest, NoWindowAndNoHookWhenTheAppModuleIsMissing) {
    RuntimeProject missing;
    missing.appLibraryPath = QStringLiteral("no_such_module.so");
    MultiWindow multiWindow(missing);
    int hookCalls = 0;
    multiWindow.setWindowCreatedHook([&](ViewController&) { ++hookCalls; });

    EXPECT_EQ(multiWindow.createWindow({}), 0);
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(multiWindow.controller(1), nullptr);
}

}  // namespace
}  // namespace runtime
