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

// What a start does once the guard has looked: run as the one instance, give way to the running
// one, or stop because the data folder cannot be locked.
enum class InstanceStart { run, giveWay, stop };

// Lets one instance of the program run per data folder and per user. The running instance
// holds a lock on a file in the data folder, so that no start from any runtime folder works on
// its files, and listens on a local socket of the guard's name in the user's private folder; a
// later start connects to it, which asks the running instance to bring its window forward, and
// then gives way.
class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    // The lock file is "<name>.lock" in `lockFolder`, made when absent. An empty socket folder
    // leaves the process without the socket.
    SingleInstanceGuard(const QString& name, const QString& socketFolder, const QString& lockFolder,
                        QObject* parent = nullptr);
    // The socket in the folder of XDG_RUNTIME_DIR and the system's temporary folder, the lock in
    // the application's data folder, where the app keeps its database and files.
    explicit SingleInstanceGuard(const QString& name, QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // giveWay when another instance holds the data folder or the name: it has been asked to
    // raise its window and this process should end. stop when the lock cannot be taken for any
    // other reason (the lock file is a link, a folder or another user's, the folder cannot be
    // written): running unlocked could delete the files an instance holds open. Otherwise run:
    // this process now holds the lock and nobody answers on the name.
    InstanceStart start();
    // After a start that answered run: holds the name, taking over a socket left behind by a
    // crashed instance; a socket that cannot be held is logged and the process runs without it.
    // Until then a later start still gives way, to the lock.
    void listen();
    // Why the start must stop, naming the lock file; empty unless start() answered stop.
    const QString& stopReason() const { return stopReason_; }
    const QString& lockPath() const { return lockPath_; }

signals:
    void raiseRequested();

private:
    enum class Lock { taken, heldByAnother, failed };
    // failed sets stopReason_.
    Lock lockDataFolder();
    bool askRunningInstanceToRaise() const;
    void acceptRequests();

    QString socketPath_;  // empty when there is no private folder for it
    QString lockPath_;
    QString stopReason_;
    int lockFd_ = -1;  // holds the lock while open
    QLocalServer server_;
};

}  // namespace host
