#include "single_instance_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

#include "host_log.h"
#include "private_folder.h"

namespace host {

namespace {

constexpr int kConnectTimeoutMs = 1000;

}  // namespace

QString SingleInstanceFolder(const QString& runtimeFolder, const QString& tempFolder) {
    if (!runtimeFolder.isEmpty()) {
        const PrivateFolder runtime = CheckPrivateFolder(runtimeFolder);
        if (runtime.ok()) {
            return runtimeFolder;
        }
        WriteHostLog("Runtime folder refused for the single-instance socket: %s",
                     runtime.problem.toUtf8().constData());
    }
    const PrivateFolder fallback = EnsurePrivateFolder(UserFolderIn(tempFolder));
    if (fallback.ok()) {
        return fallback.path;
    }
    WriteHostLog("Folder refused for the single-instance socket: %s",
                 fallback.problem.toUtf8().constData());
    return {};
}

SingleInstanceGuard::SingleInstanceGuard(const QString& name, const QString& socketFolder,
                                         const QString& lockFolder, QObject* parent)
    : QObject(parent),
      socketPath_(socketFolder.isEmpty() ? QString() : QDir(socketFolder).filePath(name)),
      lockPath_(QDir(lockFolder).filePath(name + QStringLiteral(".lock"))) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstanceGuard::acceptRequests);
}

SingleInstanceGuard::SingleInstanceGuard(const QString& name, QObject* parent)
    : SingleInstanceGuard(
          name, SingleInstanceFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath()),
          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), parent) {}

SingleInstanceGuard::~SingleInstanceGuard() {
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

InstanceStart SingleInstanceGuard::start() {
    switch (lockDataFolder()) {
        case Lock::failed:
            WriteHostLog("The data folder cannot be locked: %s", stopReason_.toUtf8().constData());
            return InstanceStart::stop;
        case Lock::heldByAnother:
            // The other instance may listen in another runtime folder, out of this one's reach.
            if (!socketPath_.isEmpty()) {
                askRunningInstanceToRaise();
            }
            WriteHostLog("Another instance holds %s", lockPath_.toUtf8().constData());
            return InstanceStart::giveWay;
        case Lock::taken:
            break;
    }
    // Without a folder of its own the name could belong to anyone: better two instances than
    // one that gives way to a stranger's socket.
    if (socketPath_.isEmpty()) {
        WriteHostLog("Running without the single-instance guard: no private folder for its socket");
        return InstanceStart::run;
    }
    // Asked first: listening with owner-only access replaces any socket file of the name.
    if (askRunningInstanceToRaise()) {
        return InstanceStart::giveWay;
    }
    return InstanceStart::run;
}

void SingleInstanceGuard::listen() {
    if (lockFd_ < 0 || socketPath_.isEmpty() || server_.isListening()) {
        return;
    }
    // Whatever file is left is the socket of an instance that crashed.
    QLocalServer::removeServer(socketPath_);
    if (!server_.listen(socketPath_)) {
        WriteHostLog("Running without the single-instance guard: %s",
                     server_.errorString().toUtf8().constData());
    }
}

SingleInstanceGuard::Lock SingleInstanceGuard::lockDataFolder() {
    // Taken before anything touches the data folder's files: a second instance would delete the
    // database the first has open. Not inherited by child programs, which may outlive this one.
    // A link is not followed and a file that is not the user's own is not trusted as the lock:
    // whoever controls it could let a second instance in.
    QDir().mkpath(QFileInfo(lockPath_).path());
    const int fd = ::open(QFile::encodeName(lockPath_).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    const auto fail = [this](const QString& reason) {
        stopReason_ = lockPath_ + QStringLiteral(": ") + reason;
        return Lock::failed;
    };
    if (fd < 0) {
        const int error = errno;
        return fail(error == ELOOP ? QStringLiteral("it is a symbolic link")
                                   : QString::fromLocal8Bit(std::strerror(error)));
    }
    struct stat status {};
    QString problem;
    if (::fstat(fd, &status) != 0) {
        problem = QString::fromLocal8Bit(std::strerror(errno));
    } else if (!S_ISREG(status.st_mode)) {
        problem = QStringLiteral("it is not a regular file");
    } else if (status.st_uid != ::geteuid()) {
        problem = QStringLiteral("it belongs to user %1").arg(status.st_uid);
    } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lockFd_ = fd;
        return Lock::taken;
    } else if (errno == EWOULDBLOCK) {
        ::close(fd);
        return Lock::heldByAnother;
    } else {
        problem = QString::fromLocal8Bit(std::strerror(errno));
    }
    ::close(fd);
    return fail(problem);
}

bool SingleInstanceGuard::askRunningInstanceToRaise() const {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        return false;
    }
    // The connection itself is the request; nothing else is passed.
    socket.disconnectFromServer();
    return true;
}

void SingleInstanceGuard::acceptRequests() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        socket->close();
        socket->deleteLater();
        emit raiseRequested();
    }
}

}  // namespace host
