// A stand-in app module for the runtime tests: its entry records on the engine what it saw.
#include <QStringList>
#include <QVariant>

#include "engine/engine.h"

extern "C" __attribute__((visibility("default"))) void app_main(runtime::Engine& engine,
                                                                const QStringList& arguments) {
    QStringList plugins;
    for (const std::string& name : engine.pluginNames()) {
        plugins << QString::fromStdString(name);
    }
    engine.setProperty("probe.arguments", arguments);
    engine.setProperty("probe.pluginsAtEntry", plugins);
}
