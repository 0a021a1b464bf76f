#pragma once

#include <QString>
#include <QStringList>

// Keeps names from outside (ids, file names from the server) from steering a path.
namespace PathGuard {

// The longest file name the file systems take.
inline constexpr qsizetype kMaxComponentBytes = 255;

// Whether `name` can stand as one path component: not empty, not "." or "..", not starting
// with "-", at most kMaxComponentBytes in UTF-8, and free of "/", "\", ":" and control
// characters (NUL, line feed, tab, ...).
bool isSafeComponent(const QString& name);

// Whether `id` (a paper's id) may name the paper's files and storage keys: letters, digits, "_"
// and "-", 1 to 64 of them, not starting with "-".
bool isSafePaperId(const QString& id);
// Whether `path` lies strictly inside `root`, after resolving links.
bool isInside(const QString& path, const QString& root);

// Deletes `folder` with everything in it when it lies strictly inside one of `roots`;
// otherwise refuses and logs. True when the folder is gone.
bool removeTreeWithin(const QString& folder, const QStringList& roots);

}  // namespace PathGuard
