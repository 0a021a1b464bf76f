#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <QString>

namespace host {

// A folder checked for holding what only its user may read or replace.
struct PrivateFolder {
    QString path;
    int error = 0;    // errno of the failing step, 0 when the folder can be used
    QString problem;  // why it cannot be used, naming the folder; empty when it can

    bool ok() const { return error == 0; }
};

// Refused unless `path` is itself a directory (not a symbolic link to one), owned by `owner`,
// with mode 0700.
PrivateFolder CheckPrivateFolder(const QString& path, uid_t owner = geteuid());

// Creates the folder owner-only when it is absent, then checks it like CheckPrivateFolder.
PrivateFolder EnsurePrivateFolder(const QString& path, uid_t owner = geteuid());

// The program's own folder for the user inside a temporary folder that other users share:
// "sonara-" and the user id.
QString UserFolderIn(const QString& sharedTempFolder);

}  // namespace host
