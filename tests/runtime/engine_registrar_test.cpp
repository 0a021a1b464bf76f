#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include "engine/engine.h"
#include "engine/plugin_registrar.h"
#include "engine/view_controller.h"
#include "engine_test_support.h"
#include "plugins/published_plugins.h"
#include "window/frameless_window.h"
#include "window/multi_window.h"
#include "window/screen_retriever.h"
#include "window/window_manager.h"

namespace runtime {
namespace {

using testing::probeProject;

TEST(PluginRegistrarTest, OneRegistrarPerNameInRegistrationOrder) {
    Engine engine(RuntimeProject{});
    PluginRegistrar& second = engine.registrarForPlugin("Second");
    PluginRegistrar& first = engine.registrarForPlugin("First");

    EXPECT_EQ(&engine.registrarForPlugin("Second"), &second);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.pluginName(), "First");
    EXPECT_EQ(&first.engine(), &engine);
    EXPECT_EQ(&first.messenger(), &engine.messenger());
    EXPECT_EQ(engine.pluginNames(), std::vector<std::string>({"Second", "First"}));
    EXPECT_TRUE(engine.hasPlugin("First"));
    EXPECT_FALSE(engine.hasPlugin("Third"));
}

// Records whether the engine's view still existed when the plugin was destroyed.
class ViewWatchingPlugin : public Plugin {
public:
    ViewWatchingPlugin(QWidget* view, bool& viewAliveAtDestruction)
        : view_(view), viewAliveAtDestruction_(viewAliveAtDestruction) {}
    ~ViewWatchingPlugin() override { viewAliveAtDestruction_ = !view_.isNull(); }

private:
    QPointer<QWidget> view_;
    bool& viewAliveAtDestruction_;
};

TEST(PluginRegistrarTest, PluginsDieWithTheirEngineBeforeTheView) {
    bool viewAliveAtDestruction = false;
    QPointer<QWidget> view;
    {
        ViewController controller(800, 600, probeProject());
        ASSERT_NE(controller.engine(), nullptr);
        PluginRegistrar& registrar = controller.engine()->registrarForPlugin("Watcher");
        view = registrar.view();
        ASSERT_EQ(view, controller.view());
        registrar.addPlugin(std::make_unique<ViewWatchingPlugin>(view, viewAliveAtDestruction));
    }
    EXPECT_TRUE(viewAliveAtDestruction);
    EXPECT_TRUE(view.isNull());
}

TEST(PluginRegistrarTest, ControllerOutlivingTheWindowThatEmbeddedItsView) {
    ViewController controller(800, 600, probeProject());
    ASSERT_NE(controller.view(), nullptr);
    {
        QWidget window;
        controller.view()->setParent(&window);
    }
    EXPECT_EQ(controller.view(), nullptr);
    EXPECT_EQ(controller.engine()->view(), nullptr);
}

TEST(PluginRegistrarTest, FirstDelegateAnswerWinsForTopLevelMessages) {
    ViewController controller(800, 600, probeProject());
    ASSERT_NE(controller.engine(), nullptr);
    Engine& engine = *controller.engine();
    WindowMessage sizeMessage;
    sizeMessage.type = WindowMessageType::Size;
    EXPECT_FALSE(controller.handleTopLevelMessage(sizeMessage).has_value());

    std::vector<int> asked;
    engine.addTopLevelMessageDelegate([&](const WindowMessage&) -> WindowMessageResult {
        asked.push_back(1);
        return std::nullopt;
    });
    engine.addTopLevelMessageDelegate([&](const WindowMessage& message) -> WindowMessageResult {
        asked.push_back(2);
        return message.type == WindowMessageType::Size ? WindowMessageResult(7) : std::nullopt;
    });
    engine.addTopLevelMessageDelegate([&](const WindowMessage&) -> WindowMessageResult {
        asked.push_back(3);
        return 9;
    });

    EXPECT_EQ(controller.handleTopLevelMessage(sizeMessage), WindowMessageResult(7));
    EXPECT_EQ(asked, std::vector<int>({1, 2}));
}

TEST(PublishedPluginsTest, WindowPluginsRegisterTheirServicesOnTheirEngine) {
    ViewController controller(800, 600, probeProject());
    ASSERT_NE(controller.engine(), nullptr);
    Engine& engine = *controller.engine();
    plugins::registerAudioPlayer(engine.registrarForPlugin(plugins::kAudioPlayerPlugin));
    plugins::registerFramelessWindow(engine.registrarForPlugin(plugins::kFramelessWindowPlugin));
    plugins::registerMultiWindow(engine.registrarForPlugin(plugins::kMultiWindowPlugin));
    plugins::registerScreenRetriever(engine.registrarForPlugin(plugins::kScreenRetrieverPlugin));
    plugins::registerWindowManager(engine.registrarForPlugin(plugins::kWindowManagerPlugin));
    QWidget window;
    controller.view()->setParent(&window);

    ASSERT_NE(engine.service<WindowManager>(), nullptr);
    ASSERT_NE(engine.service<FramelessWindow>(), nullptr);
    EXPECT_NE(engine.service<MultiWindow>(), nullptr);
    EXPECT_NE(engine.service<ScreenRetriever>(), nullptr);
    EXPECT_EQ(engine.service<WindowManager>()->window(), &window);
    EXPECT_EQ(engine.service<FramelessWindow>()->window(), &window);
    EXPECT_EQ(
        engine.pluginNames(),
        std::vector<std::string>({plugins::kAudioPlayerPlugin, plugins::kFramelessWindowPlugin,
                                  plugins::kMultiWindowPlugin, plugins::kScreenRetrieverPlugin,
                                  plugins::kWindowManagerPlugin}));
}

}  // namespace
}  // namespace runtime
