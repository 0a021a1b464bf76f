#pragma once

#include <optional>

#include <QString>

// File-name helpers and the plain file copy.
class FileUtil {
public:
    // The extension of the path's file name without its dot: the text after the last "." that
    // is not the name's first character; empty when there is none.
    static QString getFileExtension(const QString& path);

    // Copies `source` into `targetFolder` (created when missing), replacing a file there, as
    // `newName`'s base name with the source's extension, or under the source's name when
    // `newName` is empty. Answers the new path, none on failure.
    static std::optional<QString> copyFile(const QString& source, const QString& targetFolder,
                                           const QString& newName);
};
