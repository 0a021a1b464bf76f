#include "utils/oss_client.h"

#include <QCoroNetworkReply>
#include <QHostAddress>
#include <QMimeDatabase>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "http/http_client.h"
#include "utils/oss_request_signer.h"

namespace {

// The stand-in has no names: an address host takes the bucket in the path.
bool ossUsesPathStyle(const QUrl& endpoint) {
    return !QHostAddress(endpoint.host()).isNull();
}

}  // namespace

OssSettings OssSettings::fromEnvironment() {
    return {QUrl(environmentSetting("SONARA_OSS_ENDPOINT", "https://oss-cn-hangzhou.aliyuncs.com")),
            environmentSetting("SONARA_OSS_BUCKET", "zeltest"),
            environmentSetting("SONARA_OSS_REGION", "cn-hangzhou")};
}

OssClient::OssClient(const Clock& clock, std::chrono::milliseconds stallLimit)
    : clock_(clock), network_(stallLimit) {}

OssClient& OssClient::instance() {
    return AppContext::current("The storage client").ossClient();
}

void OssClient::init(const OssSettings& settings, CredentialSource credentials) {
    settings_ = settings;
    credentials_ = std::move(credentials);
}

void OssClient::abortAll() {
    abortRunningReplies(network_);
}

QUrl OssClient::objectUrl(const QString& key) const {
    QUrl url = settings_.endpoint;
    if (ossUsesPathStyle(url)) {
        url.setPath('/' + settings_.bucket + '/' + key);
    } else {
        url.setHost(settings_.bucket + '.' + url.host());
        url.setPath('/' + key);
    }
    return url;
}

QString OssClient::contentTypeForKey(const QString& key) {
    static const QMimeDatabase mimeTypes;
    const QMimeType type = mimeTypes.mimeTypeForFile(key, QMimeDatabase::MatchExtension);
    return type.isDefault() ? QStringLiteral("application/octet-stream") : type.name();
}

QCoro::Task<OssClient::PutResult> OssClient::putObject(QString key, QByteArray bytes, Progress sent,
                                                       Progress received) {
    if (!isInitialised()) {
        co_return PutResult{false, 0, QStringLiteral("the storage client is not initialised")};
    }
    const OssStsCredentialData credential = credentials_();
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now().time_since_epoch());
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(millis.count(), Qt::UTC);
    OssRequestSigner::Request signing{"PUT", settings_.bucket, key, {}};
    signing.headers = {
        {"content-type", contentTypeForKey(key).toUtf8()},
        {"cache-control", "no-cache"},
        {"x-oss-forbid-overwrite", "false"},
        {"x-oss-object-acl", "public-read"},
        {"x-oss-storage-class", "IA"},
        {"x-oss-security-token", credential.securityToken.toUtf8()},
        {"x-oss-date", OssRequestSigner::timestamp(now)},
        {"x-oss-content-sha256", "UNSIGNED-PAYLOAD"},
    };
    const OssRequestSigner signer(credential.accessKeyId, credential.accessKeySecret,
                                  settings_.region);
    QNetworkRequest request(objectUrl(key));
    for (const auto& [name, value] : signing.headers) {
        request.setRawHeader(name, value);
    }
    request.setRawHeader("authorization", signer.authorization(signing, now));

    QNetworkReply* reply = network_.put(request, bytes);
    if (sent) {
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, sent);
    }
    if (received) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, received);
    }
    co_await qCoro(reply).waitForFinished();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    PutResult result{reply->error() == QNetworkReply::NoError && status == 200, status, {}};
    if (const HttpOverallDeadline* deadline = HttpNetworkAccessManager::deadlineOf(*reply);
        deadline && deadline->passed()) {
        result.error = QStringLiteral("the upload took longer than its deadline of %1 ms")
                           .arg(deadline->limit().count());
    } else if (!result.ok) {
        const QByteArray body = reply->readAll();
        result.error = body.isEmpty()
                           ? reply->errorString()
                           : QStringLiteral("HTTP %1: %2").arg(status).arg(QString::fromUtf8(body));
    }
    reply->deleteLater();
    co_return result;
}
