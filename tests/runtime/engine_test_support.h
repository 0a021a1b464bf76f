#pragma once

#include <QSignalSpy>
#include <QStringList>
#include <QVariant>

#include "engine/engine.h"
#include "engine/runtime_project.h"

namespace runtime::testing {

// The project of the probe module, whose entry records its arguments and the plugins it saw.
inline RuntimeProject probeProject(QStringList arguments = {}) {
    RuntimeProject project;
    project.appLibraryPath = QStringLiteral(SONARA_PROBE_MODULE);
    project.entrypointArguments = std::move(arguments);
    return project;
}

inline RuntimeProject realAppProject() {
    RuntimeProject project;
    project.appLibraryPath = QStringLiteral(SONARA_RUN_DIR "/data/libapp.so");
    return project;
}

// Waits for the engine's next frame; the first one follows the app's entry.
inline bool waitForFrame(Engine& engine) {
    QSignalSpy frames(&engine, &Engine::frameProduced);
    return frames.wait(5000);
}

inline bool entryHasRun(const Engine& engine) {
    return engine.property("probe.arguments").isValid();
}

inline QStringList argumentsSeenByEntry(const Engine& engine) {
    return engine.property("probe.arguments").toStringList();
}

inline QStringList pluginsSeenByEntry(const Engine& engine) {
    return engine.property("probe.pluginsAtEntry").toStringList();
}

}  // namespace runtime::testing
