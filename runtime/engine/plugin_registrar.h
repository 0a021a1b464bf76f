#pragma once

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace runtime {

class BinaryMessenger;
class Engine;

// Base of every plugin object; the registrar keeps it alive as long as its engine.
class Plugin {
public:
    virtual ~Plugin() = default;
};

// The engine's handle for one plugin name, passed to that plugin's registration function.
class PluginRegistrar {
public:
    PluginRegistrar(Engine& engine, std::string pluginName);
    ~PluginRegistrar();
    PluginRegistrar(const PluginRegistrar&) = delete;
    PluginRegistrar& operator=(const PluginRegistrar&) = delete;

    const std::string& pluginName() const { return pluginName_; }
    Engine& engine() { return engine_; }
    BinaryMessenger& messenger();
    // The engine's view; its window() is the top-level window. Null for an engine without a view.
    QWidget* view();

    void addPlugin(std::unique_ptr<Plugin> plugin);

private:
    Engine& engine_;
    std::string pluginName_;
    std::vector<std::unique_ptr<Plugin>> plugins_;
};

}  // namespace runtime
