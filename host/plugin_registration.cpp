#include "plugin_registration.h"

#include "device_util_plugin.h"
#include "engine/engine.h"
#include "engine/plugin_registrar.h"
#include "engine/view_controller.h"
#include "keyboard/keyboard_channel.h"
#include "plugins/published_plugins.h"
#include "speech/speech_channel.h"
#include "stub_plugins.h"
#include "volume/volume_channel.h"
#include "window/frameless_window.h"

namespace host {

namespace {

// The window stays hidden, whatever the host's own show calls do, until the app shows it.
[[maybe_unused]] const bool kFramelessWindowConfigured = [] {
    runtime::FramelessWindow::configure(runtime::FramelessWindow::kHideOnStartup);
    return true;
}();

struct PluginEntry {
    const char* name;
    void (*registerWith)(runtime::PluginRegistrar& registrar);
    bool onSubWindows;
};

void registerDeviceUtil(runtime::PluginRegistrar& registrar) {
    DeviceUtilPluginRegisterWithRegistrar(registrar);
}

void registerQuorin(runtime::PluginRegistrar& registrar) {
    QuorinPluginCApiRegisterWithRegistrar(&registrar);
}

void registerTessel(runtime::PluginRegistrar& registrar) {
    TesselPluginCApiRegisterWithRegistrar(&registrar);
}

void registerNerio(runtime::PluginRegistrar& registrar) {
    NerioSdkPluginCApiRegisterWithRegistrar(&registrar);
}

namespace rp = runtime::plugins;

// Registration order of the main engine; sub-windows get the marked ones, in the same order.
constexpr PluginEntry kPluginTable[] = {
    {rp::kAudioPlayerPlugin, rp::registerAudioPlayer, true},
    {rp::kFramelessWindowPlugin, rp::registerFramelessWindow, true},
    {rp::kCharsetConverterPlugin, rp::registerCharsetConverter, false},
    {rp::kConnectivityPlugin, rp::registerConnectivity, false},
    {rp::kMultiWindowPlugin, rp::registerMultiWindow, false},
    {"DeviceUtilPlugin", registerDeviceUtil, false},
    {rp::kFileSelectorPlugin, rp::registerFileSelector, true},
    {rp::kVideoPlayerPlugin, rp::registerVideoPlayer, false},
    {rp::kSoundPlayerPlugin, rp::registerSoundPlayer, false},
    {"QuorinPluginCApi", registerQuorin, false},
    {"TesselPluginCApi", registerTessel, false},
    {rp::kPermissionsPlugin, rp::registerPermissions, true},
    {rp::kAudioRecorderPlugin, rp::registerAudioRecorder, false},
    {rp::kScreenRetrieverPlugin, rp::registerScreenRetriever, true},
    {"NerioSdkPluginCApi", registerNerio, false},
    {rp::kWebViewPlugin, rp::registerWebView, false},
    {rp::kWindowManagerPlugin, rp::registerWindowManager, true},
};

void registerPlugin(runtime::Engine& engine, const PluginEntry& entry) {
    entry.registerWith(engine.registrarForPlugin(entry.name));
}

}  // namespace

void RegisterPlugins(runtime::Engine& engine) {
    for (const PluginEntry& entry : kPluginTable) {
        registerPlugin(engine, entry);
    }
}

void RegisterSubWindowPlugins(runtime::ViewController& controller) {
    runtime::Engine* engine = controller.engine();
    if (!engine) {
        return;
    }
    RegisterCustomMethodChannel(*engine);
    RegisterKeyboardMethodChannel(*engine);
    RegisterVolumeMethodChannel(*engine);
    for (const PluginEntry& entry : kPluginTable) {
        if (entry.onSubWindows) {
            registerPlugin(*engine, entry);
        }
    }
}

}  // namespace host
