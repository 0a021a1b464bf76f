#include "single_instance_guard.h"

#include <QDebug>
#include <QLocalSocket>

namespace host {

namespace {

constexpr int kConnectTimeoutMs = 1000;

}  // namespace

SingleInstanceGuard::SingleInstanceGuard(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstanceGuard::acceptRequests);
}

bool SingleInstanceGuard::yieldToRunningInstance() {
    // Asked first: listening with owner-only access replaces any socket file of the name.
    if (askRunningInstanceToRaise()) {
        return true;
    }
    // Whatever file is left is the socket of an instance that crashed.
    QLocalServer::removeServer(name_);
    if (!server_.listen(name_)) {
        qWarning().noquote() << "Running without the single-instance guard:"
                             << server_.errorString();
    }
    return false;
}

bool SingleInstanceGuard::askRunningInstanceToRaise() const {
    QLocalSocket socket;
    socket.connectToServer(name_);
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
