#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

class QWidget;

namespace host {

// The visible widgets of the program's windows, one a line: "X Y W H<TAB>class<TAB>object
// name<TAB>text", the box in screen pixels and clipped to what shows of the widget, the text what
// it shows (empty when it draws none). Widgets hidden, or scrolled or clipped out of sight, are
// left out.
QByteArray DescribeVisibleWidgets();

// Answers every connection to a local socket with DescribeVisibleWidgets() and closes it, so that
// a program driving the desktop (the walk) finds controls where they are laid out at any screen
// size instead of at fixed points.
class WidgetMapServer : public QObject {
    Q_OBJECT
public:
    explicit WidgetMapServer(QObject* parent = nullptr);

    // Listens at `path`, owner-only; a file already there is left alone. False, with the reason
    // logged, when it cannot.
    bool listen(const QString& path);

private:
    void answer();

    QLocalServer server_;
};

}  // namespace host
