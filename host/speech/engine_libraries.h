#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

#include "speech/quillon_exports.h"

namespace host {

// Opens "libopus.so", "libsoe.so" and "libquillon.so" from the engine folder, each by its
// absolute path so that no library search path is involved. Nothing is ever unloaded: loading
// a library already in memory only raises its reference count.
class EngineFolderLoader : public EngineLibraryLoader {
public:
    // Told once, with the folders tried, when the wrapper cannot be loaded at all.
    using UnavailableNotice = std::function<void(const QStringList& foldersTried)>;

    // An empty folder means "soe/lib" under the working directory at the time of each load, or
    // beside the executable when the working directory has none.
    explicit EngineFolderLoader(QString engineFolder = {}, UnavailableNotice onUnavailable = {});

    std::optional<QuillonExports> LoadEngineLibraries() override;

private:
    QStringList foldersToTry() const;
    void reportUnavailable(const QStringList& foldersTried);

    QString engineFolder_;
    UnavailableNotice onUnavailable_;
    std::atomic_bool reported_ = false;
};

}  // namespace host
