#include "single_instance_guard.h"

#include <QDir>
#include <QLocalSocket>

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

SingleInstanceGuard::SingleInstanceGuard(const QString& name, const QString& folder,
                                         QObject* parent)
    : QObject(parent), socketPath_(folder.isEmpty() ? QString() : QDir(folder).filePath(name)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstanceGuard::acceptRequests);
}

SingleInstanceGuard::SingleInstanceGuard(const QString& name, QObject* parent)
    : SingleInstanceGuard(
          name, SingleInstanceFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath()),
          parent) {}

bool SingleInstanceGuard::yieldToRunningInstance() {
    // Without a folder of its own the name could belong to anyone: better two instances than
    // one that gives way to a stranger's socket.
    if (socketPath_.isEmpty()) {
        WriteHostLog("Running without the single-instance guard: no private folder for its socket");
        return false;
    }
    // Asked first: listening with owner-only access replaces any socket file of the name.
    if (askRunningInstanceToRaise()) {
        return true;
    }
    // Whatever file is left is the socket of an instance that crashed.
    QLocalServer::removeServer(socketPath_);
    if (!server_.listen(socketPath_)) {
        WriteHostLog("Running without the single-instance guard: %s",
                     server_.errorString().toUtf8().constData());
    }
    return false;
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
