#include "engine/plugin_registrar.h"

#include "engine/engine.h"

namespace runtime {

PluginRegistrar::PluginRegistrar(Engine& engine, std::string pluginName)
    : engine_(engine), pluginName_(std::move(pluginName)) {}

PluginRegistrar::~PluginRegistrar() = default;

BinaryMessenger& PluginRegistrar::messenger() {
    return engine_.messenger();
}

QWidget* PluginRegistrar::view() {
    return engine_.view();
}

void PluginRegistrar::addPlugin(std::unique_ptr<Plugin> plugin) {
    plugins_.push_back(std::move(plugin));
}

}  // namespace runtime
