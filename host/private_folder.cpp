#include "private_folder.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace host {

namespace {

constexpr mode_t kOwnerOnly = 0700;

PrivateFolder refused(const QString& path, int error, const QString& problem) {
    return {path, error, path + QLatin1Char(' ') + problem};
}

QString systemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

PrivateFolder CheckPrivateFolder(const QString& path, uid_t owner) {
    struct stat status {};
    // lstat, so that a link planted under the name is seen as the link it is.
    if (lstat(QFile::encodeName(path).constData(), &status) != 0) {
        const int error = errno;
        return refused(path, error, QStringLiteral("cannot be read: ") + systemErrorText(error));
    }
    if (S_ISLNK(status.st_mode)) {
        return refused(path, ELOOP, QStringLiteral("is a symbolic link"));
    }
    if (!S_ISDIR(status.st_mode)) {
        return refused(path, ENOTDIR, QStringLiteral("is not a folder"));
    }
    if (status.st_uid != owner) {
        return refused(
            path, EPERM,
            QStringLiteral("belongs to user %1, not to user %2").arg(status.st_uid).arg(owner));
    }
    const mode_t mode = status.st_mode & 07777;
    if (mode != kOwnerOnly) {
        return refused(path, EACCES,
                       QStringLiteral("has mode %1, not 0700").arg(mode, 4, 8, QLatin1Char('0')));
    }
    return {path, 0, {}};
}

PrivateFolder EnsurePrivateFolder(const QString& path, uid_t owner) {
    const QByteArray encoded = QFile::encodeName(path);
    if (mkdir(encoded.constData(), kOwnerOnly) == 0) {
        // The umask may have taken bits away; a folder made just now is ours to set.
        chmod(encoded.constData(), kOwnerOnly);
    } else if (errno != EEXIST) {
        const int error = errno;
        return refused(path, error, QStringLiteral("cannot be created: ") + systemErrorText(error));
    }
    return CheckPrivateFolder(path, owner);
}

QString UserFolderIn(const QString& sharedTempFolder) {
    return QDir(sharedTempFolder).filePath(QStringLiteral("sonara-%1").arg(geteuid()));
}

}  // namespace host
