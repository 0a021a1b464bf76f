#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace host {

// The folder for the single-instance socket, one per user that nobody else can write to: the
// runtime folder when it is private to the user, else "sonara-<uid>" in the temporary folder,
// made owner-only and checked the same way. Empty, with the reasons logged, when neither can be
// used.
QString SingleInstanceFolder(const QString& runtimeFolder, const QString& tempFolder);

// Lets one instance of the program run per user. The running instance listens on a local
// socket of the guard's name in the user's private folder; a later start connects to it, which
// asks the running instance to bring its window forward, and then gives way.
class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    // An empty folder leaves the process unguarded.
    SingleInstanceGuard(const QString& name, const QString& folder, QObject* parent = nullptr);
    // In the folder of XDG_RUNTIME_DIR and the system's temporary folder.
    explicit SingleInstanceGuard(const QString& name, QObject* parent = nullptr);

    // True when another instance holds the name: it has been asked to raise its window and this
    // process should end. Otherwise this process now holds the name, taking over a socket left
    // behind by a crashed instance; if even that fails, it runs unguarded.
    bool yieldToRunningInstance();

signals:
    void raiseRequested();

private:
    bool askRunningInstanceToRaise() const;
    void acceptRequests();

    QString socketPath_;  // empty when there is no private folder for it
    QLocalServer server_;
};

}  // namespace host
