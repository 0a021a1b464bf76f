#include "speech/engine_libraries.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <cstdio>

#include "host_log.h"

namespace host {

namespace {

constexpr char kEngineFolder[] = "soe/lib";

struct EngineLibraryFile {
    const char* shortName;
    const char* fileName;
};

constexpr EngineLibraryFile kOpusLibrary{"opus", "libopus.so"};
constexpr EngineLibraryFile kSoeLibrary{"libsoe", "libsoe.so"};
constexpr EngineLibraryFile kQuillonLibrary{"quillon", "libquillon.so"};

void* openEngineLibrary(const QString& folder, const EngineLibraryFile& library) {
    const QByteArray path = QFile::encodeName(QDir(folder).absoluteFilePath(library.fileName));
    return dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
}

std::string lastLoaderError() {
    const char* error = dlerror();
    return error ? error : "unknown error";
}

// The codec and the engine are only reported on: whether the wrapper loads without them is the
// system loader's business.
void loadSupportLibrary(const QString& folder, const EngineLibraryFile& library) {
    if (openEngineLibrary(folder, library)) {
        std::printf("Library loaded %s successfully.\n", library.shortName);
        return;
    }
    const std::string error = lastLoaderError();
    std::printf("Failed to load %s library. Error: %s\n", library.shortName, error.c_str());
    WriteHostLog("Failed to load %s library. Error: %s", library.shortName, error.c_str());
}

template <class Function>
void bindExport(void* module, const char* name, Function& target) {
    target = reinterpret_cast<Function>(dlsym(module, name));
}

}  // namespace

EngineFolderLoader::EngineFolderLoader(QString engineFolder)
    : engineFolder_(std::move(engineFolder)) {}

QString EngineFolderLoader::engineFolder() const {
    return engineFolder_.isEmpty() ? QDir::current().absoluteFilePath(kEngineFolder)
                                   : engineFolder_;
}

std::optional<QuillonExports> EngineFolderLoader::LoadEngineLibraries() {
    const QString folder = engineFolder();
    loadSupportLibrary(folder, kOpusLibrary);
    loadSupportLibrary(folder, kSoeLibrary);
    void* wrapper = openEngineLibrary(folder, kQuillonLibrary);
    if (!wrapper) {
        const std::string error = lastLoaderError();
        std::printf("Failed to load quillon library. Error: %s\n", error.c_str());
        WriteHostLog("Failed to load quillon library. Error: %s", error.c_str());
        return std::nullopt;
    }
    QuillonExports exports;
    bindExport(wrapper, "setServerAPI", exports.setServerAPI);
    bindExport(wrapper, "setStoragePath", exports.setStoragePath);
    bindExport(wrapper, "start", exports.start);
    bindExport(wrapper, "stop", exports.stop);
    bindExport(wrapper, "feed", exports.feed);
    std::printf("Library quillon libsoe successfully.\n");
    return exports;
}

}  // namespace host
