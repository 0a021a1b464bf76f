#pragma once

#include <memory>

#include <QHash>
#include <QString>

// What the network layer reads of the signed-in user and of the preferences. Start-up installs
// the session holder's view; until then nobody is signed in.
class NetworkSession {
public:
    virtual ~NetworkSession() = default;
    // The signed-in user's id; empty while nobody is signed in.
    virtual QString userId() const = 0;
    // The signed-in user's class id; empty when none.
    virtual QString classId() const = 0;
    // A text preference ("userAgent", "regionPy"); empty when never written.
    virtual QString preference(const QString& key) const = 0;
};

// A session of fixed values.
class FixedNetworkSession : public NetworkSession {
public:
    QString userId() const override { return userId_; }
    QString classId() const override { return classId_; }
    QString preference(const QString& key) const override { return preferences_.value(key); }

    void setUserId(const QString& userId) { userId_ = userId; }
    void setClassId(const QString& classId) { classId_ = classId; }
    void setPreference(const QString& key, const QString& value) { preferences_[key] = value; }

private:
    QString userId_;
    QString classId_;
    QHash<QString, QString> preferences_;
};

// The application context's session; an empty fixed one until one is set.
const NetworkSession& networkSession();
