#include "utils/oss_request_signer.h"

#include <map>

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QUrl>

namespace {

QByteArray ossSignerHmac(const QByteArray& key, const QByteArray& data) {
    return QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256);
}

QByteArray ossSigningDate(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

// Unreserved characters of RFC 3986 stay; "/" separates the key's folders and stays too.
QByteArray ossEncodeResourcePath(const QString& path) {
    return QUrl::toPercentEncoding(path, "/");
}

bool ossIsSignedHeader(const QByteArray& lowerName) {
    return lowerName.startsWith("x-oss-") || lowerName == "content-type" ||
           lowerName == "content-md5";
}

}  // namespace

OssRequestSigner::OssRequestSigner(QString accessKeyId, QString accessKeySecret, QString region)
    : accessKeyId_(std::move(accessKeyId)),
      accessKeySecret_(accessKeySecret.toUtf8()),
      region_(region.toUtf8()) {}

QByteArray OssRequestSigner::timestamp(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

QByteArray OssRequestSigner::canonicalRequest(const Request& request) {
    std::map<QByteArray, QByteArray> signedHeaders;
    for (const auto& [name, value] : request.headers) {
        const QByteArray lower = name.toLower();
        if (ossIsSignedHeader(lower)) {
            signedHeaders[lower] = value.trimmed();
        }
    }
    QByteArray canonicalHeaders;
    for (const auto& [name, value] : signedHeaders) {
        canonicalHeaders += name + ':' + value + '\n';
    }
    const auto payload = signedHeaders.find("x-oss-content-sha256");
    return request.method + '\n' + ossEncodeResourcePath('/' + request.bucket + '/' + request.key) +
           "\n\n" + canonicalHeaders + "\n\n" +
           (payload == signedHeaders.end() ? QByteArray() : payload->second);
}

QByteArray OssRequestSigner::signature(const Request& request, const QDateTime& time) const {
    const QByteArray date = ossSigningDate(time);
    const QByteArray scope = date + '/' + region_ + "/oss/aliyun_v4_request";
    const QByteArray stringToSign =
        "OSS4-HMAC-SHA256\n" + timestamp(time) + '\n' + scope + '\n' +
        QCryptographicHash::hash(canonicalRequest(request), QCryptographicHash::Sha256).toHex();
    QByteArray key = ossSignerHmac("aliyun_v4" + accessKeySecret_, date);
    key = ossSignerHmac(key, region_);
    key = ossSignerHmac(key, "oss");
    key = ossSignerHmac(key, "aliyun_v4_request");
    return ossSignerHmac(key, stringToSign).toHex();
}

QByteArray OssRequestSigner::authorization(const Request& request, const QDateTime& time) const {
    return "OSS4-HMAC-SHA256 Credential=" + accessKeyId_.toUtf8() + '/' + ossSigningDate(time) +
           '/' + region_ + "/oss/aliyun_v4_request,Signature=" + signature(request, time);
}
