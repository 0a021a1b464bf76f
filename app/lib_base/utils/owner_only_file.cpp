#include "lib_base/utils/owner_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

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

bool ownerOnlyEntryExists(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// Moves what another user controls out of the folder's place: a link goes (what it points to
// stays), another user's entry is renamed beside it, never over an earlier one.
QString ownerOnlyClearPlace(const QString& path, const struct stat& status) {
    const QByteArray name = QFile::encodeName(path);
    if (S_ISLNK(status.st_mode)) {
        return ::unlink(name.constData()) == 0
                   ? QString()
                   : ownerOnlyErrno(QStringLiteral("cannot remove the link"), path);
    }
    QString aside = path + QStringLiteral(".refused");
    for (int copy = 1; ownerOnlyEntryExists(aside); ++copy) {
        aside = path + QStringLiteral(".refused-") + QString::number(copy);
    }
    return ::rename(name.constData(), QFile::encodeName(aside).constData()) == 0
               ? QString()
               : ownerOnlyErrno(
                     QStringLiteral("cannot move aside the folder of user %1").arg(status.st_uid),
                     path);
}

// Makes the one folder, or takes the one there when it is the owner's own folder, and leaves it
// 0700. A link or another user's folder in its place is never used: whoever controls it could
// read what goes in or send it elsewhere. It is moved away and a fresh folder made.
QString ownerOnlyMakeOneFolder(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const auto make = [&] {
        return ::mkdir(name.constData(), 0700) == 0 || errno == EEXIST
                   ? QString()
                   : ownerOnlyErrno(QStringLiteral("cannot create the folder"), path);
    };
    struct stat status {};
    if (QString error = make(); !error.isEmpty()) {
        return error;
    }
    if (::lstat(name.constData(), &status) != 0) {
        return ownerOnlyErrno(QStringLiteral("cannot read the folder"), path);
    }
    if (S_ISLNK(status.st_mode) || status.st_uid != ::geteuid()) {
        QString error = ownerOnlyClearPlace(path, status);
        if (error.isEmpty()) {
            error = make();
        }
        if (error.isEmpty() && ::lstat(name.constData(), &status) != 0) {
            error = ownerOnlyErrno(QStringLiteral("cannot read the folder"), path);
        }
        if (!error.isEmpty()) {
            return error;
        }
        if (S_ISLNK(status.st_mode) || status.st_uid != ::geteuid()) {
            return QStringLiteral("the folder was replaced again: ") + path;
        }
    }
    if (!S_ISDIR(status.st_mode)) {
        return QStringLiteral("not a folder: ") + path;
    }
    if ((status.st_mode & 07777) == 0700) {
        return QString();
    }
    // Through a descriptor of the folder itself, so a link put in its place meanwhile is not
    // followed.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const bool tightened = fd >= 0 && ::fchmod(fd, 0700) == 0;
    const QString error =
        tightened ? QString()
                  : ownerOnlyErrno(QStringLiteral("cannot restrict the permissions of"), path);
    if (fd >= 0) {
        ::close(fd);
    }
    return error;
}

}  // namespace

QString OwnerOnlyFile::replace(const QString& path, const QByteArray& bytes,
                               Durability durability) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        return QStringLiteral("cannot create the folder ") + folder;
    }
    // Made owner-only (0600), so the file never exists with wider permissions. Not a QSaveFile:
    // its commit syncs once more and ignores whether that sync failed.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open()) {
        return file.errorString();
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        return file.errorString();
    }
    file.setAutoRemove(false);
    file.close();
    return commitWritten(file.fileName(), path, durability);
}

QString OwnerOnlyFile::commitWritten(const QString& written, const QString& path,
                                     Durability durability) {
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
    return durability == Durability::renameSynced
               ? ownerOnlySyncFolder(QFileInfo(path).absolutePath())
               : QString();
}

QString OwnerOnlyFile::makeFolder(const QString& path) {
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The folder and every missing one above it; the folders above that are not its to judge.
    QStringList steps{folder};
    for (QString step = QFileInfo(folder).path(); !ownerOnlyEntryExists(step);
         step = QFileInfo(step).path()) {
        steps.prepend(step);
    }
    for (const QString& step : steps) {
        if (const QString error = ownerOnlyMakeOneFolder(step); !error.isEmpty()) {
            return error;
        }
    }
    return QString();
}
