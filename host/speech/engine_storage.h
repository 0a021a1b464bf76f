#pragma once

#include <QString>
#include <string>

#include "speech/quillon_exports.h"

namespace host {

// The wrapper's storage folder, or why it could not be prepared.
struct EngineStorageDir {
    std::string folder;  // UTF-8, no trailing separator; empty on failure
    int error = 0;       // errno of the failing step, 0 on success

    bool ok() const { return error == 0; }
};

// Makes `tempFolder` and "zel_test_soe" in it owner-only (when absent), refuses them (logged)
// unless both are folders of the user's own with mode 0700, and proves the storage folder
// writable with a probe file that is removed again.
EngineStorageDir PrepareEngineStorageDir(const QString& tempFolder);

// Points the wrapper at the vendor service and at its storage folder; false (logged) when an
// export is missing or the folder cannot be used.
bool ConfigureEngineEndpoints(const QuillonExports& exports, const std::string& serviceUrl,
                              const QString& tempFolder);

}  // namespace host
