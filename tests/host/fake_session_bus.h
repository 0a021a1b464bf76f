#pragma once

#include <atomic>
#include <memory>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

// A private session bus: a dbus-daemon of its own listening in a temporary folder, and a
// connection on which the fake services below are offered. The services answer from a thread
// of their own, so that the code under test may wait for them.
class FakeSessionBus {
public:
    FakeSessionBus();
    ~FakeSessionBus();

    bool isRunning() const { return !address_.isEmpty(); }
    // A client's connection to the bus, named `name`.
    QDBusConnection connect(const QString& name) const;
    // Offers `service` at `path` with the exported slots of `object`, which then answers
    // from the services' thread.
    bool offer(const QString& service, const QString& path, QObject* object);
    // Takes a well-known name without an object behind it.
    bool own(const QString& service);
    void emitSignal(const QString& path, const QString& interface, const QString& name,
                    const QVariantList& arguments);

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    QThread services_;
    std::unique_ptr<QDBusConnection> serviceConnection_;
};

// The desktop's screen-saver service: it hands out cookies and records what it was asked.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    std::atomic<int> inhibits{0};
    std::atomic<int> releases{0};
    std::atomic<uint> lastReleased{0};

public slots:
    uint Inhibit(const QString& application, const QString& reason);
    void UnInhibit(uint cookie);

private:
    uint next_ = 41;
};

// Counts the signals it hears on a connection. Heard after the code under test subscribed, a
// signal has by then reached that code too: both are dispatched in the order they connected.
class FakeSignalTally : public QObject {
    Q_OBJECT

public:
    int heard = 0;

public slots:
    void hear(const QDBusMessage&) { ++heard; }
};

// Onboard's keyboard object: it counts the times it was shown and hidden.
class FakeOnboard : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.onboard.Onboard.Keyboard")
public:
    std::atomic<int> shown{0};
    std::atomic<int> hidden{0};

public slots:
    void Show() { ++shown; }
    void Hide() { ++hidden; }
};
