#include "lib_base/utils/owner_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr QFile::Permissions kOwnerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString ownerOnlyErrno(const QString& what, const QString& path) {
    return what + QLatin1Char(' ') + path + QStringLiteral(": ") +
           QString::fromLocal8Bit(std::strerror(errno));
}

// A rename is durable only once the folder that holds the new name is synced too.
QString ownerOnlySyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return ownerOnlyErrno(QStringLiteral("cannot open the folder"), folder);
    }
    const bool synced = ::fsync(fd) == 0;
    const QString error =
        synced ? QString() : ownerOnlyErrno(QStringLiteral("cannot sync the folder"), folder);
    ::close(fd);
    return error;
}

}  // namespace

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
    if (!file.setPermissions(kOwnerReadWrite)) {
        file.cancelWriting();
        return QStringLiteral("cannot restrict the permissions of ") + path;
    }
    // commit() does not report a flush that failed (a full disk), so each step is checked here
    // and the temporary file is dropped before it can replace the old one.
    QString error;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        error = file.errorString();
    } else if (::fsync(file.handle()) != 0) {
        error = ownerOnlyErrno(QStringLiteral("cannot sync"), path);
    }
    if (!error.isEmpty()) {
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return ownerOnlySyncFolder(folder);
}

QString OwnerOnlyFile::commitWritten(const QString& written, const QString& path) {
    const QByteArray source = QFile::encodeName(written);
    QString error;
    const int fd = ::open(source.constData(), O_RDWR);
    if (fd < 0) {
        error = ownerOnlyErrno(QStringLiteral("cannot open"), written);
    } else {
        if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
            error = ownerOnlyErrno(QStringLiteral("cannot restrict the permissions of"), written);
        } else if (::fsync(fd) != 0) {
            error = ownerOnlyErrno(QStringLiteral("cannot sync"), written);
        }
        ::close(fd);
    }
    if (error.isEmpty() && ::rename(source.constData(), QFile::encodeName(path).constData()) != 0) {
        error = ownerOnlyErrno(QStringLiteral("cannot rename ") + written + QStringLiteral(" to"),
                               path);
    }
    if (!error.isEmpty()) {
        QFile::remove(written);
        return error;
    }
    return ownerOnlySyncFolder(QFileInfo(path).absolutePath());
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
