#pragma once

#include <QByteArray>
#include <QString>

// Files that only their owner may read: preferences and the key-value box.
namespace OwnerOnlyFile {

// Writes the bytes in place of the file through a temporary file that is renamed over it, so a
// failure leaves the old file whole; creates the missing folders. The new file is readable and
// writable by its owner only. Returns the error text, empty on success.
QString replace(const QString& path, const QByteArray& bytes);

}  // namespace OwnerOnlyFile
