#pragma once

#include <QByteArray>
#include <QString>

// Files and folders that only their owner may read: preferences, the key-value box, results,
// recordings and the application's data folders.
namespace OwnerOnlyFile {

// Writes the bytes in place of the file through a temporary file in the same folder that is
// written, flushed, synced and renamed over it, so a failure (a full disk among them) leaves the
// old file whole and no empty one; creates the missing folders. The new file is readable and
// writable by its owner only. Returns the error text, empty on success.
QString replace(const QString& path, const QByteArray& bytes);

// Puts a file another program wrote (`written`, in the same folder as `path`) in place of
// `path` the same way: synced, made owner-only, renamed. `written` is removed on failure.
// Returns the error text, empty on success.
QString commitWritten(const QString& written, const QString& path);

// Makes the folder, and every missing folder above it, readable by its owner only (0700); an
// existing folder with wider permissions is tightened, the folders above it are left alone. A
// link or another user's entry in the place of one of these is never followed nor adopted: a
// link is removed, another user's entry renamed to "<name>.refused" beside it, and a fresh
// folder made. Returns the error text, empty on success.
QString makeFolder(const QString& path);

}  // namespace OwnerOnlyFile
