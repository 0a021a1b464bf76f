#pragma once

#include <QString>

// Classifies files by their extension.
class MediaUtils {
public:
    // "image", "word", "txt", "excel" or "unknown", ignoring letter case.
    static QString getFileType(const QString& extension);

    // Whether the text after the name's last "." (the whole name without one) is an image's.
    static bool isImage(const QString& name);
};
