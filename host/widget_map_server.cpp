#include "widget_map_server.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QRect>
#include <QRegion>
#include <QVariant>
#include <QWidget>

#include "host_log.h"

namespace host {

namespace {

// Labels, buttons and the app's text views all show their text through a "text" property.
QString shownText(const QWidget& widget) {
    QString text = widget.property("text").toString();
    if (text.isEmpty()) {
        text = widget.accessibleName();
    }
    return text.simplified();
}

void describeTree(const QWidget& widget, QByteArray& out) {
    if (!widget.isVisible()) {
        return;
    }
    const QRect shown = widget.visibleRegion().boundingRect();
    if (!shown.isEmpty()) {
        const QRect box(widget.mapToGlobal(shown.topLeft()), shown.size());
        QString line = QStringLiteral("%1 %2 %3 %4\t%5\t%6\t%7\n")
                           .arg(box.x())
                           .arg(box.y())
                           .arg(box.width())
                           .arg(box.height())
                           .arg(QString::fromLatin1(widget.metaObject()->className()),
                                widget.objectName().simplified(), shownText(widget));
        out += line.toUtf8();
    }
    for (QObject* child : widget.children()) {
        if (child->isWidgetType()) {
            const auto* childWidget = static_cast<const QWidget*>(child);
            // Windows of their own are described as top-level windows.
            if (!childWidget->isWindow()) {
                describeTree(*childWidget, out);
            }
        }
    }
}

}  // namespace

QByteArray DescribeVisibleWidgets() {
    QByteArray out;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        describeTree(*window, out);
    }
    return out;
}

WidgetMapServer::WidgetMapServer(QObject* parent) : QObject(parent) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &WidgetMapServer::answer);
}

bool WidgetMapServer::listen(const QString& path) {
    // The local server would delete whatever lies at the path.
    const QFileInfo existing(path);
    if (existing.exists() || existing.isSymLink()) {
        WriteHostLog("The widget map does not listen at %s: something is there already",
                     path.toUtf8().constData());
        return false;
    }
    if (server_.listen(path)) {
        return true;
    }
    WriteHostLog("The widget map cannot listen at %s: %s", path.toUtf8().constData(),
                 server_.errorString().toUtf8().constData());
    return false;
}

void WidgetMapServer::answer() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->write(DescribeVisibleWidgets());
        socket->disconnectFromServer();
    }
}

}  // namespace host
