#pragma once

#include <QByteArray>
#include <QString>

// Files and folders that only their owner may read: preferences, the key-value box and the
// application's data folders.
namespace OwnerOnlyFile {

// Writes the bytes in place of the file through a temporary file that is renamed over it, so a
// failure leaves the old file whole; creates the missing folders. The new file is readable and
// writable by its owner only. Returns the error text, empty on success.
QString replace(const QString& path, const QByteArray& bytes);

// Makes the folder, and every missing folder above it, readable by its owner only (0700); an
// existing folder with wider permissions is tightened, the folders above it are left alone.
// Returns the error text, empty on success.
QString makeFolder(const QString& path);

}  // namespace OwnerOnlyFile
