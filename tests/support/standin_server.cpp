/*
 * Starts the server as a child process, learns its ports from the lines it prints, and then steers
 * it over loopback HTTP. The constructor sets port_ last, once the ports asked for are known, so a
 * non-zero port_ doubles as the sign that startup worked. The scripting and reading methods go
 * through control() to send(), which blocks until a reply or a timeout. No reply leaves an empty
 * byte array, which parses to an empty JSON document and so ends as false or an empty result.
 */
#include "standin_server.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

constexpr int kStartTimeoutMs = 10000;
constexpr int kRequestTimeoutMs = 5000;

}  // namespace

StandinServer::StandinServer(const QStringList& extraArguments, Tls tls) {
    // On the fixtures' own day their dates stay as written, whatever day the tests run on.
    QStringList arguments{"--port", "0", "--today", "2026-12-15"};
    if (tls == Tls::on) {
        certificates_ = std::make_unique<QTemporaryDir>();
        if (!certificates_->isValid() ||
            QProcess::execute(QStringLiteral(SONARA_CERTIFICATE_SCRIPT), {certificates_->path()}) !=
                0) {
            // Startup trouble throws nothing here: port_ stays 0 and isRunning() tells the caller.
            return;
        }
        arguments << "--tls-cert" << certificates_->filePath("server.pem") << "--tls-key"
                  << certificates_->filePath("server.key");
    }
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(SONARA_STANDIN_SERVICES), arguments + extraArguments);
    // "port <n>", then "tls-port <n>" when it listens with TLS.
    const QDeadlineTimer deadline(kStartTimeoutMs);
    quint16 port = 0;
    while (!deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
        // Both lines may arrive in one read, so a line already buffered is taken before waiting
        // for more. The 100 ms slices let the loop notice an exited process or a passed deadline.
        if (!process_.canReadLine() && !process_.waitForReadyRead(100)) {
            continue;
        }
        const QByteArray line = process_.readLine().trimmed();
        if (line.startsWith("port ")) {
            // For "port 40123", mid(5) leaves 40123; text that is no number gives 0, which the
            // check below treats as not yet known.
            port = static_cast<quint16>(line.mid(5).toUInt());
        } else if (line.startsWith("tls-port ")) {
            tlsPort_ = static_cast<quint16>(line.mid(9).toUInt());
        }
        if (port != 0 && (tls == Tls::off || tlsPort_ != 0)) {
            port_ = port;
            return;
        }
    }
}

// Closes the server's standard input and gives it 2 s to exit by itself before killing it. This
// runs ahead of the members' destructors, so the certificate folder is still there while the
// server winds down.
StandinServer::~StandinServer() {
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    process_.closeWriteChannel();
    if (!process_.waitForFinished(2000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

QUrl StandinServer::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_));
}

QUrl StandinServer::tlsBaseUrl() const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(tlsPort_));
}

QUrl StandinServer::tlsUrl(const QString& path) const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(tlsPort_).arg(path));
}

QString StandinServer::caFile() const {
    return certificates_ ? certificates_->filePath("ca.pem") : QString();
}

// The path must begin with a slash, since nothing else parts it from the port. It is filled in
// last, so an escape such as %20 in it is not taken for a place marker.
QUrl StandinServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path));
}

bool StandinServer::script(const Script& script) {
    // Base64 carries any bytes through JSON unchanged, including ones that are not valid text.
    QJsonObject body{{"path", script.path_},
                     {"status", script.status_},
                     {"body", QString::fromLatin1(script.body_.toBase64())},
                     {"bodyBase64", true},
                     {"contentType", script.contentType_},
                     {"delayMs", script.delayMs_},
                     {"times", script.times_},
                     {"closeWithoutReply", script.closeWithoutReply_},
                     {"handled", script.handled_}};
    if (script.credentialTtlSeconds_) {
        body.insert("credentialTtlSeconds", *script.credentialTtlSeconds_);
    }
    const QByteArray reply = control("POST", "script", QJsonDocument(body).toJson());
    return QJsonDocument::fromJson(reply).object().value("ok").toBool();
}

QJsonArray StandinServer::requests(const QString& path) const {
    const QJsonArray all = QJsonDocument::fromJson(control("GET", "requests")).array();
    if (path.isEmpty()) {
        return all;
    }
    QJsonArray matching;
    for (const QJsonValue& request : all) {
        if (request.toObject().value("path").toString() == path) {
            matching.append(request);
        }
    }
    return matching;
}

bool StandinServer::reset() {
    return QJsonDocument::fromJson(control("POST", "reset")).object().value("ok").toBool();
}

bool StandinServer::forgetCredentials() {
    return QJsonDocument::fromJson(control("POST", "forget-credentials"))
        .object()
        .value("ok")
        .toBool();
}

bool StandinServer::transcriptionStatuses(const QList<int>& statuses) {
    QJsonArray sequence;
    for (const int status : statuses) {
        sequence.append(status);
    }
    const QJsonObject body{{"statuses", sequence}};
    const QByteArray reply = control("POST", "transcription", QJsonDocument(body).toJson());
    return QJsonDocument::fromJson(reply).object().value("ok").toBool();
}

QJsonObject StandinServer::records(const QString& userId) const {
    // Encoding keeps a userId such as a&b one value: it goes out as a%26b.
    return QJsonDocument::fromJson(
               control("GET", "records?userId=" + QUrl::toPercentEncoding(userId)))
        .object();
}

QByteArray StandinServer::control(const QByteArray& method, const QString& name,
                                  const QByteArray& body) const {
    return send(method, "/__standin/" + name, body);
}

QByteArray StandinServer::send(const QByteArray& method, const QString& path,
                               const QByteArray& body, const QString& contentType) const {
    if (!isRunning()) {
        return {};
    }
    QNetworkAccessManager network;
    QNetworkRequest request(url(path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    QNetworkReply* reply = network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Tied to the loop, so the timer is dropped when the reply comes first and the loop goes out
    // of scope.
    QTimer::singleShot(kRequestTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    // An HTTP error status still yields its body here; a reply cut off by the timer yields
    // nothing, not a partial body.
    const QByteArray answer = reply->isFinished() ? reply->readAll() : QByteArray();
    reply->abort();
    reply->deleteLater();
    return answer;
}
