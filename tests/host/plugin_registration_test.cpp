#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/view_controller.h"
#include "host_test_fakes.h"
#include "method_call_helper.h"
#include "plugin_registration.h"
#include "window/multi_window.h"

namespace {

using Names = std::vector<std::string>;

const Names kMainEnginePlugins = {
    "AudioPlayerPlugin",   "FramelessWindowPlugin", "CharsetConverterPlugin", "ConnectivityPlugin",
    "MultiWindowPlugin",   "DeviceUtilPlugin",      "FileSelectorPlugin",     "VideoPlayerPlugin",
    "SoundPlayerPlugin",   "QuorinPluginCApi",      "TesselPluginCApi",       "PermissionsPlugin",
    "AudioRecorderPlugin", "ScreenRetrieverPlugin", "NerioSdkPluginCApi",     "WebViewPlugin",
    "WindowManagerPlugin"};

const Names kSubWindowPlugins = {"AudioPlayerPlugin",     "FramelessWindowPlugin",
                                 "FileSelectorPlugin",    "PermissionsPlugin",
                                 "ScreenRetrieverPlugin", "WindowManagerPlugin"};

const char* const kStubChannels[] = {"nerio_sdk", "tessel_eval", "quorin_osr"};

TEST(RegisterPlugins, MainEngineGetsAllPluginsInOrder) {
    runtime::Engine engine{runtime::RuntimeProject{}};
    host::RegisterPlugins(engine);

    EXPECT_EQ(engine.pluginNames(), kMainEnginePlugins);
    EXPECT_EQ(replyText(callMethod(engine.messenger(), "device_util", "getVersionCode")), "1");
    for (const char* channel : kStubChannels) {
        EXPECT_TRUE(callMethod(engine.messenger(), channel, "getPlatformVersion").isSuccess())
            << channel;
    }
}

// Sub-windows are created by the main window's multi-window service.
class SubWindowRegistration : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.create());
        multiWindow = harness.window.viewController()->engine()->service<runtime::MultiWindow>();
        ASSERT_NE(multiWindow, nullptr);
    }

    runtime::Engine& subWindowEngine(int windowId) {
        return *multiWindow->controller(windowId)->engine();
    }

    void expectSubWindowRegistrations(int windowId) {
        runtime::Engine& engine = subWindowEngine(windowId);
        EXPECT_EQ(engine.pluginNames(), kSubWindowPlugins);
        EXPECT_TRUE(
            callMethod(engine.messenger(), "device_util", "getVersionCode").isNotImplemented());
        for (const char* channel : kStubChannels) {
            EXPECT_TRUE(
                callMethod(engine.messenger(), channel, "getPlatformVersion").isNotImplemented())
                << channel;
        }
    }

    HostWindowHarness harness;
    runtime::MultiWindow* multiWindow = nullptr;
};

TEST_F(SubWindowRegistration, SubWindowEngineGetsItsOwnSmallerSet) {
    const int windowId = multiWindow->createWindow(QStringLiteral("{}"));
    ASSERT_NE(windowId, 0);
    expectSubWindowRegistrations(windowId);
    EXPECT_EQ(harness.window.viewController()->engine()->pluginNames(), kMainEnginePlugins);
}

TEST_F(SubWindowRegistration, TwoSubWindowsAreIndependent) {
    const int first = multiWindow->createWindow(QStringLiteral("{}"));
    const int second = multiWindow->createWindow(QStringLiteral("{}"));
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(&subWindowEngine(first), &subWindowEngine(second));
    expectSubWindowRegistrations(first);
    expectSubWindowRegistrations(second);
    multiWindow->closeWindow(second);
    expectSubWindowRegistrations(first);
}

}  // namespace
