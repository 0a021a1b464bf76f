#include "platform/packaged_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace runtime {

QStringList PackagedFiles::candidates(const QString& relative) {
    QStringList folders;
    for (const QString& base : {QDir::currentPath(), QCoreApplication::applicationDirPath()}) {
        const QString candidate = QDir::cleanPath(QDir(base).absoluteFilePath(relative));
        if (!folders.contains(candidate)) {
            folders.append(candidate);
        }
    }
    return folders;
}

QString PackagedFiles::locate(const QString& relative) {
    const QStringList tried = candidates(relative);
    for (const QString& candidate : tried) {
        if (QFileInfo::exists(candidate)) {
            return candidate;
        }
    }
    return tried.last();
}

}  // namespace runtime
