#pragma once

#include <memory>

#include "engine/plugin_registrar.h"
#include "platform/file_version.h"

namespace runtime {
struct MethodCall;
class MethodResult;
}  // namespace runtime

namespace host {

// Answers "device_util": platform and executable versions, the install channel and two window
// commands. Arguments are never read.
class DeviceUtilPlugin : public runtime::Plugin {
public:
    DeviceUtilPlugin(runtime::PluginRegistrar& registrar,
                     std::shared_ptr<const platform::FileVersionSource> versionSource);

    void HandleDeviceUtilCall(const runtime::MethodCall& call,
                              std::unique_ptr<runtime::MethodResult> result);

private:
    enum class WindowCommand { Minimize, Close };

    // Queued, so the caller has its reply before the window reacts.
    void postWindowCommand(WindowCommand command);

    runtime::PluginRegistrar& registrar_;
    std::shared_ptr<const platform::FileVersionSource> versionSource_;
};

void DeviceUtilPluginRegisterWithRegistrar(runtime::PluginRegistrar& registrar,
                                           std::shared_ptr<const platform::FileVersionSource>
                                               versionSource = platform::executableFileVersion());

}  // namespace host
