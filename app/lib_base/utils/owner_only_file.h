#pragma once

#include <QByteArray>
#include <QString>

// Files and folders that only their owner may read: preferences, the key-value box, results,
// recordings and the application's data folders.
namespace OwnerOnlyFile {

// How far a replacement is on the disk when it returns. Either way the file's new content is
// synced before the rename, so a crash or a power cut leaves the old file whole or the new one,
// never a torn or empty one.
enum class Durability {
    // The folder is synced after the rename: the new file survives a power cut at once.
    renameSynced,
    // The rename reaches the disk with the file system's next journal commit (seconds); a power
    // cut before it brings back the previous whole file. One sync instead of two, for contents
    // that are fetched again anyway.
    contentSynced,
};

// Writes the bytes in place of the file through a temporary file in the same folder that is
// written, flushed, synced and renamed over it, so a failure (a full disk among them) leaves the
// old file whole and no empty one; creates the missing folders. The new file is readable and
// writable by its owner only. Returns the error text, empty on success.
QString replace(const QString& path, const QByteArray& bytes,
                Durability durability = Durability::renameSynced);

// Puts a file another program wrote (`written`, in the same folder as `path`) in place of
// `path` the same way: synced, made owner-only, renamed. `written` is removed on failure.
// Returns the error text, empty on success.
QString commitWritten(const QString& written, const QString& path,
                      Durability durability = Durability::renameSynced);

// Makes the folder, and every missing folder above it, readable by its owner only (0700); an
// existing folder with wider permissions is tightened, the folders above it are left alone. A
// link or another user's entry in the place of one of these is never followed nor adopted: a
// link is removed, another user's entry renamed to "<name>.refused" beside it, and a fresh
// folder made. Returns the error text, empty on success.
QString makeFolder(const QString& path);

}  // namespace OwnerOnlyFile
