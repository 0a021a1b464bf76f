#include "plugins/published_plugins.h"

#include <memory>

#include "engine/engine.h"
#include "engine/plugin_registrar.h"
#include "window/frameless_window.h"
#include "window/multi_window.h"
#include "window/screen_retriever.h"
#include "window/window_manager.h"

namespace runtime::plugins {

namespace {

void addPublishedPlugin(PluginRegistrar& registrar) {
    registrar.addPlugin(std::make_unique<Plugin>());
}

template <class Service>
void addPublishedPluginWithService(PluginRegistrar& registrar, std::shared_ptr<Service> service) {
    registrar.engine().registerService(std::move(service));
    addPublishedPlugin(registrar);
}

}  // namespace

void registerFramelessWindow(PluginRegistrar& registrar) {
    addPublishedPluginWithService(registrar, std::make_shared<FramelessWindow>(registrar.view()));
}

void registerMultiWindow(PluginRegistrar& registrar) {
    addPublishedPluginWithService(registrar,
                                  std::make_shared<MultiWindow>(registrar.engine().project()));
}

void registerScreenRetriever(PluginRegistrar& registrar) {
    addPublishedPluginWithService(registrar, std::make_shared<ScreenRetriever>());
}

void registerWindowManager(PluginRegistrar& registrar) {
    addPublishedPluginWithService(registrar, std::make_shared<WindowManager>(registrar.view()));
}

void registerAudioPlayer(PluginRegistrar& registrar) {
    addPublishedPlugin(registrar);
}

void registerSoundPlayer(PluginRegistrar& registrar) {
    addPublishedPlugin(registrar);
}

void registerCharsetConverter(PluginRegistrar& registrar) {
    addPublishedPlugin(registrar);
}

void registerConnectivity(PluginRegistrar& registrar) {
    addPublishedPlugin(registrar);
}

void registerFileSelector(PluginRegistrar& registrar) {
    addPublishedPlugin(registrar);
}

void registerVideoPlayer(PluginRegistrar& registrar) {
    addPublishedPlugin(registrar);
}

void registerPermissions(PluginRegistrar& registrar) {
    addPublishedPlugin(registrar);
}

void registerAudioRecorder(PluginRegistrar& registrar) {
    addPublishedPlugin(registrar);
}

void registerWebView(PluginRegistrar& registrar) {
    addPublishedPlugin(registrar);
}

}  // namespace runtime::plugins
