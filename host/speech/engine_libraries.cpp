#include "speech/engine_libraries.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "host_log.h"
#include "platform/packaged_files.h"

namespace host {

namespace {

constexpr char kEngineFolder[] = "soe/lib";
constexpr char kModelFolder[] = "model/soe";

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

// The wrapper looks for its models under the working directory; a program started elsewhere
// points it at the ones it ships.
void pointAtShippedModels(const QuillonExports& exports) {
    const QString models = runtime::PackagedFiles::locate(kModelFolder);
    const QString root = QDir::cleanPath(models + QStringLiteral("/../.."));
    if (exports.setModelPath && QFileInfo::exists(models) && root != QDir::currentPath()) {
        exports.setModelPath(QFile::encodeName(root).constData());
        WriteHostLog("Soe model folder: %s", QFile::encodeName(root).constData());
    }
}

}  // namespace

EngineFolderLoader::EngineFolderLoader(QString engineFolder, UnavailableNotice onUnavailable)
    : engineFolder_(std::move(engineFolder)), onUnavailable_(std::move(onUnavailable)) {}

QStringList EngineFolderLoader::foldersToTry() const {
    return engineFolder_.isEmpty() ? runtime::PackagedFiles::candidates(kEngineFolder)
                                   : QStringList{engineFolder_};
}

std::optional<QuillonExports> EngineFolderLoader::LoadEngineLibraries() {
    const QStringList tried = foldersToTry();
    QString folder = tried.first();
    for (const QString& candidate : tried) {
        if (QFileInfo::exists(QDir(candidate).filePath(kQuillonLibrary.fileName))) {
            folder = candidate;
            break;
        }
    }
    loadSupportLibrary(folder, kOpusLibrary);
    loadSupportLibrary(folder, kSoeLibrary);
    void* wrapper = openEngineLibrary(folder, kQuillonLibrary);
    if (!wrapper) {
        const std::string error = lastLoaderError();
        std::printf("Failed to load quillon library. Error: %s\n", error.c_str());
        WriteHostLog("Failed to load quillon library. Error: %s", error.c_str());
        reportUnavailable(tried);
        return std::nullopt;
    }
    QuillonExports exports;
    bindExport(wrapper, "setModelPath", exports.setModelPath);
    bindExport(wrapper, "setServerAPI", exports.setServerAPI);
    bindExport(wrapper, "setStoragePath", exports.setStoragePath);
    bindExport(wrapper, "start", exports.start);
    bindExport(wrapper, "stop", exports.stop);
    bindExport(wrapper, "feed", exports.feed);
    std::printf("Library quillon libsoe successfully.\n");
    pointAtShippedModels(exports);
    return exports;
}

void EngineFolderLoader::reportUnavailable(const QStringList& foldersTried) {
    WriteHostLog("Engine libraries not loaded; folders tried: %s",
                 QFile::encodeName(foldersTried.join(QStringLiteral(", "))).constData());
    if (onUnavailable_ && !reported_.exchange(true)) {
        onUnavailable_(foldersTried);
    }
}

}  // namespace host
