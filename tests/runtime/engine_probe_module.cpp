// A stand-in app module for the runtime tests: its entry records on the engine what it saw, and
// throws when its first argument is "throw" or "throw-other".
#include <QStringList>
#include <QVariant>
#include <stdexcept>

#include "engine/engine.h"

extern "C" __attribute__((visibility("default"))) void app_main(runtime::Engine& engine,
                                                                const QStringList& arguments) {
    QStringList plugins;
    for (const std::string& name : engine.pluginNames()) {
        plugins << QString::fromStdString(name);
    }
    engine.setProperty("probe.arguments", arguments);
    engine.setProperty("probe.pluginsAtEntry", plugins);
    if (arguments.value(0) == QStringLiteral("throw")) {
        throw std::runtime_error("the probe's entry failed");
    }
    if (arguments.value(0) == QStringLiteral("throw-other")) {
        throw 42;
    }
}
