#pragma once

#include <memory>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// Runs the loopback stand-in of the maker's services for one test (or fixture): starts the
// built program on a free port, scripts its replies, reads what it received, and stops it.
class StandinServer {
public:
    // With `tls`, the server also listens with TLS on a second free port, with a certificate for
    // 127.0.0.1 and localhost that an authority made for it in a temporary folder signed.
    enum class Tls { off, on };

    // One scripted reply, built fluently: Script("/x.do").status(500).times(2).
    class Script {
    public:
        explicit Script(QString path) : path_(std::move(path)) {}
        Script& status(int value) { return set(status_, value); }
        Script& body(QByteArray value) { return set(body_, std::move(value)); }
        Script& contentType(QString value) { return set(contentType_, std::move(value)); }
        Script& delayMs(int value) { return set(delayMs_, value); }
        Script& times(int value) { return set(times_, value); }
        // Over a kept-alive connection Qt sends a GET again when it closes before any reply;
        // the HTTP layer keeps it from sending a POST again.
        Script& closeWithoutReply() { return set(closeWithoutReply_, true); }
        // The server's own answer (the request carried out), held back by delayMs: a request
        // that reached the service but whose reply the client may never see.
        Script& handled() { return set(handled_, true); }
        // On the credentials path: real credentials that expire after this many seconds.
        Script& credentialTtlSeconds(qint64 value) { return set(credentialTtlSeconds_, value); }

    private:
        friend class StandinServer;
        template <typename T, typename V>
        Script& set(T& field, V&& value) {
            field = std::forward<V>(value);
            return *this;
        }

        QString path_;
        int status_ = 200;
        QByteArray body_;
        QString contentType_ = "application/json";
        int delayMs_ = 0;
        int times_ = 1;
        bool closeWithoutReply_ = false;
        bool handled_ = false;
        std::optional<qint64> credentialTtlSeconds_;
    };

    explicit StandinServer(const QStringList& extraArguments = {}, Tls tls = Tls::off);
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    bool isRunning() const { return port_ != 0; }
    quint16 port() const { return port_; }
    qint64 processId() const { return process_.processId(); }
    // "http://127.0.0.1:<port>/"
    QUrl baseUrl() const;
    QUrl url(const QString& path) const;
    // The TLS listener's port (0 without one), "https://127.0.0.1:<port>/" and the PEM file of
    // the authority that signed its certificate.
    quint16 tlsPort() const { return tlsPort_; }
    QUrl tlsBaseUrl() const;
    QUrl tlsUrl(const QString& path) const;
    QString caFile() const;

    bool script(const Script& script);
    // Every request seen since the start or the last reset; only those to `path` when given.
    QJsonArray requests(const QString& path = QString()) const;
    // The score records `userId` holds, by list: "machineExams", "trainings", "courses",
    // "retests".
    QJsonObject records(const QString& userId) const;
    bool reset();
    // Every storage credential issued so far is refused from now on, as after a restart.
    bool forgetCredentials();
    // The statuses that file transcription orders uploaded from now on answer in turn.
    bool transcriptionStatuses(const QList<int>& statuses);
    // The body of the reply to one request to `path` (with its query) of this server; empty
    // when none came in time.
    QByteArray send(const QByteArray& method, const QString& path, const QByteArray& body = {},
                    const QString& contentType = QStringLiteral("application/json")) const;

private:
    QByteArray control(const QByteArray& method, const QString& name,
                       const QByteArray& body = {}) const;

    QProcess process_;
    quint16 port_ = 0;
    quint16 tlsPort_ = 0;
    std::unique_ptr<QTemporaryDir> certificates_;
};
