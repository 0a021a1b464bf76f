/*
 * Listens on a free local port and answers HTTP requests from a table of routes that a test fills
 * in beforehand. A new connection gets a read handler, which gathers bytes until the header is
 * complete, writes one reply and closes the connection. It all runs on Qt signals, so the thread
 * that made the server must keep its event loop turning.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

// A tiny HTTP server on 127.0.0.1 that answers each path with a canned reply.
class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        QByteArray contentType = "application/octet-stream";
        QByteArray body;
        int headStatus = 0;  // the status of a HEAD request when it differs
    };

    LoopbackHttpServer() {
        // With no port given the system picks a free one, so tests must build addresses through
        // url() or port().
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
    }

    void route(const QByteArray& path, const Reply& reply) { routes_.insert(path, reply); }
    QString url(const QString& path) const {
        return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    quint16 port() const { return server_.serverPort(); }
    int requestCount() const { return requests_; }

private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, socket] { answer(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    // A header may arrive in pieces, so the bytes of each socket are kept until the blank line
    // that ends it.
    void answer(QTcpSocket* socket) {
        QByteArray& buffer = pending_[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n")) {
            return;
        }
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        // This ends the life of what `buffer` refers to, so the request line is copied out first.
        pending_.remove(socket);
        ++requests_;
        const bool isHead = requestLine.value(0) == "HEAD";
        // The lookup takes the whole request target: "/a?x=1" does not match a route for "/a" and
        // gets the 404.
        const auto found = routes_.constFind(requestLine.value(1));
        const Reply reply =
            found == routes_.constEnd() ? Reply{404, "text/plain", "missing", 0} : *found;
        const int status = isHead && reply.headStatus ? reply.headStatus : reply.status;
        QByteArray response = "HTTP/1.1 " + QByteArray::number(status) +
                              " X\r\nContent-Type: " + reply.contentType +
                              "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                              "\r\nConnection: close\r\n\r\n";
        if (!isHead) {
            response += reply.body;
        }
        socket->write(response);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QByteArray, Reply> routes_;
    QHash<QTcpSocket*, QByteArray> pending_;
    int requests_ = 0;
};
