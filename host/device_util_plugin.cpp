/*
 * Answers the method calls of one channel with version and install details, and minimizes or
 * closes the application's window on request. Registration creates the plugin, points the
 * channel's handler at it and hands it to the registrar. Each call is then matched by method name
 * and gets one reply, and window commands are queued on the Qt event loop after theirs.
 */
#include "device_util_plugin.h"

#include <QMetaObject>
#include <QWidget>
#include <string>

#include "channel/method_channel.h"
#include "channel/method_result.h"
#include "codec/method_types.h"
#include "platform/os_version.h"

namespace host {

namespace {

constexpr char kDeviceUtilChannel[] = "device_util";
constexpr char kInstallChannel[] = "Windows";

std::string versionName(const std::optional<platform::FileVersion>& version) {
    if (!version) {
        return "1.0.0";
    }
    return std::to_string(version->major) + "." + std::to_string(version->minor) + "." +
           std::to_string(version->build);
}

std::string versionCode(const std::optional<platform::FileVersion>& version) {
    return version ? std::to_string(version->revision) : "0";
}

runtime::EncodableMap channelInfo() {
    return {{"first_install_channel", kInstallChannel},
            {"current_install_channel", kInstallChannel}};
}

}  // namespace

DeviceUtilPlugin::DeviceUtilPlugin(runtime::PluginRegistrar& registrar,
                                   std::shared_ptr<const platform::FileVersionSource> versionSource)
    : registrar_(registrar), versionSource_(std::move(versionSource)) {}

void DeviceUtilPlugin::HandleDeviceUtilCall(const runtime::MethodCall& call,
                                            std::unique_ptr<runtime::MethodResult> result) {
    const std::string& method = call.method;
    if (method == "getPlatformVersion") {
        result->success(runtime::platformVersionText(runtime::currentOsVersion()));
    } else if (method == "getVersionName") {
        result->success(versionName(versionSource_->read()));
    } else if (method == "getVersionCode") {
        result->success(versionCode(versionSource_->read()));
    } else if (method == "getChannelInfo") {
        result->success(channelInfo());
    } else if (method == "openAppStoreComment" || method == "systemSettingPage" ||
               method == "launchNoNetwork") {
        // These three report success without doing anything, so the caller doesn't see them as not
        // implemented.
        result->success();
    } else if (method == "minimizeWindow") {
        result->success();
        postWindowCommand(WindowCommand::Minimize);
    } else if (method == "killApp") {
        result->success();
        postWindowCommand(WindowCommand::Close);
    } else {
        result->notImplemented();
    }
}

void DeviceUtilPlugin::postWindowCommand(WindowCommand command) {
    QWidget* view = registrar_.view();
    // Without a view the command is dropped, though the caller has already been told of success.
    if (!view) {
        return;
    }
    // The view may be nested in other widgets; window() finds the top-level one around it.
    QWidget* window = view->window();
    if (command == WindowCommand::Minimize) {
        // The window is also the context object, so Qt discards the queued call if the window is
        // destroyed first.
        QMetaObject::invokeMethod(window, &QWidget::showMinimized, Qt::QueuedConnection);
    } else {
        // This goes through the normal close event, which the window may still refuse.
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    }
}

void DeviceUtilPluginRegisterWithRegistrar(
    runtime::PluginRegistrar& registrar,
    std::shared_ptr<const platform::FileVersionSource> versionSource) {
    auto plugin = std::make_unique<DeviceUtilPlugin>(registrar, std::move(versionSource));
    runtime::MethodChannel channel(registrar.messenger(), kDeviceUtilChannel);
    // The handler keeps a plain pointer, so the plugin must live as long as calls can arrive. The
    // pointer is taken before the move below, which would leave `plugin` null.
    channel.setMethodCallHandler(
        [handler = plugin.get()](const runtime::MethodCall& call,
                                 std::unique_ptr<runtime::MethodResult> result) {
            handler->HandleDeviceUtilCall(call, std::move(result));
        });
    registrar.addPlugin(std::move(plugin));
}

}  // namespace host
