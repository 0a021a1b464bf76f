#pragma once

#include <QString>

#include "speech/quillon_exports.h"

namespace host {

// Opens "libopus.so", "libsoe.so" and "libquillon.so" from the engine folder, each by its
// absolute path so that no library search path is involved. Nothing is ever unloaded: loading
// a library already in memory only raises its reference count.
class EngineFolderLoader : public EngineLibraryLoader {
public:
    // An empty folder means "soe/lib" under the working directory at the time of each load.
    explicit EngineFolderLoader(QString engineFolder = {});

    std::optional<QuillonExports> LoadEngineLibraries() override;

private:
    QString engineFolder() const;

    QString engineFolder_;
};

}  // namespace host
