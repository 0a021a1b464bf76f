#include "lib_base/utils/owner_only_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString OwnerOnlyFile::replace(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        return QStringLiteral("cannot create the folder ") + folder;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    // Set on the temporary file, so the file never exists with wider permissions.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return QStringLiteral("cannot restrict the permissions of ") + path;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        return file.errorString();
    }
    return QString();
}

QString OwnerOnlyFile::makeFolder(const QString& path) {
    constexpr QFile::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    for (QString step = folder; !QFileInfo::exists(step); step = QFileInfo(step).path()) {
        missing.prepend(step);
    }
    // Created owner-only, so none of them is ever open to others.
    for (const QString& step : missing) {
        if (!QDir().mkdir(step, ownerOnly) && !QFileInfo(step).isDir()) {
            return QStringLiteral("cannot create the folder ") + step;
        }
    }
    const QFileInfo info(folder);
    if (!info.isDir()) {
        return QStringLiteral("not a folder: ") + folder;
    }
    const QFile::Permissions held =
        info.permissions() &
        ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    if (held != ownerOnly && !QFile::setPermissions(folder, ownerOnly)) {
        return QStringLiteral("cannot restrict the permissions of ") + folder;
    }
    return QString();
}
