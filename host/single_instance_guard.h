#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace host {

// Lets one instance of the program run per user. The running instance listens on a local
// socket of the guard's name, readable by its user only; a later start connects to it, which
// asks the running instance to bring its window forward, and then gives way.
class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    explicit SingleInstanceGuard(QString name, QObject* parent = nullptr);

    // True when another instance holds the name: it has been asked to raise its window and this
    // process should end. Otherwise this process now holds the name, taking over a socket left
    // behind by a crashed instance; if even that fails, it runs unguarded.
    bool yieldToRunningInstance();

signals:
    void raiseRequested();

private:
    bool askRunningInstanceToRaise() const;
    void acceptRequests();

    QString name_;
    QLocalServer server_;
};

}  // namespace host
