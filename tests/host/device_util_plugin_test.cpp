#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QWidget>
#include <memory>
#include <optional>

#include "device_util_plugin.h"
#include "engine/engine.h"
#include "method_call_helper.h"
#include "platform/os_version.h"

namespace {

using runtime::EncodableMap;
using runtime::EncodableValue;
using runtime::MethodResponse;

class FixedFileVersion : public host::platform::FileVersionSource {
public:
    explicit FixedFileVersion(std::optional<host::platform::FileVersion> version)
        : version_(version) {}
    std::optional<host::platform::FileVersion> read() const override { return version_; }

private:
    std::optional<host::platform::FileVersion> version_;
};

// An engine whose view sits in a top-level window, with "device_util" registered.
class DeviceUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = new QWidget(&window);
        engine.setView(view);
    }

    void registerPlugin(std::shared_ptr<const host::platform::FileVersionSource> versions =
                            host::platform::executableFileVersion()) {
        host::DeviceUtilPluginRegisterWithRegistrar(engine.registrarForPlugin("DeviceUtilPlugin"),
                                                    std::move(versions));
    }

    MethodResponse call(const std::string& method, EncodableValue arguments = {}) {
        return callMethod(engine.messenger(), "device_util", method, std::move(arguments));
    }

    runtime::Engine engine{runtime::RuntimeProject{}};
    QWidget window;
    QWidget* view = nullptr;
};

TEST_F(DeviceUtilTest, ThisBuildReportsItsVersion) {
    registerPlugin();
    EXPECT_EQ(replyText(call("getVersionName")), "1.0.0");
    EXPECT_EQ(replyText(call("getVersionCode")), "1");
}

TEST_F(DeviceUtilTest, VersionComesFromTheVersionSource) {
    registerPlugin(std::make_shared<FixedFileVersion>(host::platform::FileVersion{2, 3, 4, 5}));
    EXPECT_EQ(replyText(call("getVersionName")), "2.3.4");
    const MethodResponse code = call("getVersionCode");
    ASSERT_NE(code.value.getIf<std::string>(), nullptr) << "the code is a text";
    EXPECT_EQ(replyText(code), "5");
}

TEST_F(DeviceUtilTest, UnreadableVersionFallsBackToDefaults) {
    registerPlugin(std::make_shared<FixedFileVersion>(std::nullopt));
    EXPECT_EQ(replyText(call("getVersionName")), "1.0.0");
    EXPECT_EQ(replyText(call("getVersionCode")), "0");
}

TEST_F(DeviceUtilTest, AnswersEveryMethodOfTheChannel) {
    registerPlugin();
    const EncodableValue channelInfo =
        EncodableMap{{"first_install_channel", "Windows"}, {"current_install_channel", "Windows"}};
    const struct {
        const char* method;
        EncodableValue expected;
    } cases[] = {
        {"getPlatformVersion", runtime::platformVersionText(runtime::currentOsVersion())},
        {"getChannelInfo", channelInfo},
        {"openAppStoreComment", {}},
        {"systemSettingPage", {}},
        {"launchNoNetwork", {}},
    };
    for (const auto& c : cases) {
        // Arguments are ignored.
        const MethodResponse response = call(c.method, EncodableMap{{"unused", 1}});
        ASSERT_TRUE(response.isSuccess()) << c.method;
        EXPECT_EQ(response.value, c.expected) << c.method;
    }
}

TEST_F(DeviceUtilTest, OtherMethodNamesAreNotImplemented) {
    registerPlugin();
    for (const char* method :
         {"GetPlatformVersion", "getversionname", "getVersionName ", "killapp", "", "unknown"}) {
        EXPECT_TRUE(call(method).isNotImplemented()) << method;
    }
}

TEST_F(DeviceUtilTest, MinimizeWindowRepliesBeforeTheWindowMinimises) {
    registerPlugin();
    window.show();
    std::optional<bool> minimisedAtReply;
    runtime::MethodChannel channel(engine.messenger(), "device_util");
    channel.invokeMethod("minimizeWindow", {}, [&](const MethodResponse& response) {
        EXPECT_TRUE(response.isSuccess());
        minimisedAtReply = window.isMinimized();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMinimized(); }, 5000));
    EXPECT_EQ(minimisedAtReply, false);
}

// Records whether the window went through its ordinary close path.
class ClosableWindow : public QWidget {
public:
    bool closed = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        closed = true;
        QWidget::closeEvent(event);
    }
};

TEST(DeviceUtilKillApp, RepliesBeforeTheWindowCloses) {
    runtime::Engine engine{runtime::RuntimeProject{}};
    ClosableWindow window;
    engine.setView(new QWidget(&window));
    host::DeviceUtilPluginRegisterWithRegistrar(engine.registrarForPlugin("DeviceUtilPlugin"));
    window.show();

    std::optional<bool> closedAtReply;
    runtime::MethodChannel channel(engine.messenger(), "device_util");
    channel.invokeMethod("killApp", {}, [&](const MethodResponse& response) {
        EXPECT_TRUE(response.isSuccess());
        closedAtReply = window.closed;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.closed; }, 5000));
    EXPECT_EQ(closedAtReply, false);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
