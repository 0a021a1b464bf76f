#pragma once

#include <sys/stat.h>

#include <QFile>
#include <QString>

// The permission bits of a path, as the file system holds them; 0 when it cannot be read.
inline unsigned fileModeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}
