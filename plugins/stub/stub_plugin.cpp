// Built once per stub library: STUB_CHANNEL names the namespace and the channel, STUB_CLASS the
// plugin class and STUB_EXPORT the registration function.
#include <memory>

#include "channel/method_channel.h"
#include "channel/method_result.h"
#include "codec/method_types.h"
#include "engine/plugin_registrar.h"
#include "platform/os_version.h"
#include "stub_plugins.h"

// The # operator does not expand its operand, so STUB_TEXT expands the macro first and passes the
// result on. Used directly, STUB_TEXT_OF(STUB_CHANNEL) would give the text "STUB_CHANNEL" as the
// channel name.
#define STUB_TEXT_OF(name) #name
#define STUB_TEXT(name) STUB_TEXT_OF(name)

namespace STUB_CHANNEL {

class STUB_CLASS : public runtime::Plugin {
public:
    static void RegisterWithRegistrar(runtime::PluginRegistrar& registrar);

    ~STUB_CLASS() override = default;

    void HandleMethodCall(const runtime::MethodCall& call,
                          std::unique_ptr<runtime::MethodResult> result);
};

void STUB_CLASS::RegisterWithRegistrar(runtime::PluginRegistrar& registrar) {
    // A local channel is enough: the messenger stores the handler under the channel's name, and
    // the handler does not refer to the channel object.
    runtime::MethodChannel channel(registrar.messenger(), STUB_TEXT(STUB_CHANNEL));
    auto plugin = std::make_unique<STUB_CLASS>();
    // The handler keeps a raw pointer, so the plugin must stay alive while calls can arrive. The
    // pointer is taken before ownership moves to the registrar below.
    channel.setMethodCallHandler(
        [handler = plugin.get()](const runtime::MethodCall& call,
                                 std::unique_ptr<runtime::MethodResult> result) {
            handler->HandleMethodCall(call, std::move(result));
        });
    registrar.addPlugin(std::move(plugin));
}

void STUB_CLASS::HandleMethodCall(const runtime::MethodCall& call,
                                  std::unique_ptr<runtime::MethodResult> result) {
    if (call.method == "getPlatformVersion") {
        result->success(runtime::platformVersionText(runtime::currentOsVersion()));
    } else {
        result->notImplemented();
    }
}

}  // namespace STUB_CHANNEL

// C linkage and default visibility come from the declaration in stub_plugins.h, so STUB_EXPORT has
// to match a name declared there. A null registrar registers nothing.
void STUB_EXPORT(runtime::PluginRegistrar* registrar) {
    if (registrar) {
        STUB_CHANNEL::STUB_CLASS::RegisterWithRegistrar(*registrar);
    }
}
