#include "utils/osr_utils.h"

#include <QCoroNetworkReply>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <nlohmann/json.hpp>

#include "framework/service_settings.h"
#include "generated/json/base/bounded_json.h"
#include "utils/clog.h"
#include "utils/plain_http_client.h"

namespace {

constexpr char kService[] = "asr";
constexpr char kAction[] = "SentenceRecognition";
constexpr char kVersion[] = "2019-06-14";
constexpr char kAlgorithm[] = "TC3-HMAC-SHA256";
constexpr char kContentType[] = "application/json; charset=utf-8";
constexpr char kSignedHeaders[] = "content-type;host;x-tc-action";

QString sha256Hex(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

}  // namespace

OsrSettings OsrSettings::fromEnvironment() {
    return {environmentSetting("SONARA_OSR_SECRET_ID",
                               QStringLiteral("Qm7RtW2xLp9VnB4cHs6JdK1FgZ8yTe3UoNaX")),
            environmentSetting("SONARA_OSR_SECRET_KEY",
                               QStringLiteral("pW4kZr8Tn2Yq6Lm1Vc9Xb3Hf7Js5Dg0E")),
            environmentSetting("SONARA_OSR_ENDPOINT",
                               QStringLiteral("https://asr.tencentcloudapi.com/"))};
}

QByteArray OSRUtils::requestBody(const QString& base64Data, qint64 length) {
    return QStringLiteral(
               "{\n"
               "  \"EngSerViceType\": \"16k_zh\",\n"
               "  \"SourceType\": 1,\n"
               "  \"VoiceFormat\": \"pcm\",\n"
               "  \"Data\": \"%1\",\n"
               "  \"DataLen\": %2,\n"
               "  \"FilterPunc\": 0,\n"
               "  \"FilterModal\": 0,\n"
               "  \"ConvertNumMode\": 1,\n"
               "  \"WordInfo\": 1\n"
               "}")
        .arg(base64Data)
        .arg(length)
        .toUtf8();
}

QByteArray OSRUtils::sign(const QByteArray& key, const QString& message) {
    return QMessageAuthenticationCode::hash(message.toUtf8(), key, QCryptographicHash::Sha256);
}

Tc3SignedRequest OSRUtils::signRequest(const QByteArray& body, const QString& host,
                                       const QDateTime& nowUtc, const OsrSettings& settings) {
    Tc3SignedRequest request;
    request.body = body;
    request.timestamp = nowUtc.toSecsSinceEpoch();
    const QString date = nowUtc.toUTC().date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString canonicalHeaders = QStringLiteral("content-type:") + kContentType +
                                     QStringLiteral("\nhost:") + host +
                                     QStringLiteral("\nx-tc-action:") +
                                     QString::fromLatin1(kAction).toLower() + QStringLiteral("\n");
    request.canonicalRequest =
        QStringList{QStringLiteral("POST"), QStringLiteral("/"), QString(),
                    canonicalHeaders,       kSignedHeaders,      sha256Hex(body)}
            .join(u'\n');
    const QString scope = date + QStringLiteral("/") + kService + QStringLiteral("/tc3_request");
    request.stringToSign = QStringList{kAlgorithm, QString::number(request.timestamp), scope,
                                       sha256Hex(request.canonicalRequest.toUtf8())}
                               .join(u'\n');
    const QByteArray secretDate = sign((QStringLiteral("TC3") + settings.secretKey).toUtf8(), date);
    const QByteArray secretService = sign(secretDate, QString::fromLatin1(kService));
    const QByteArray secretSigning = sign(secretService, QStringLiteral("tc3_request"));
    const QString signature =
        QString::fromLatin1(sign(secretSigning, request.stringToSign).toHex());
    request.authorization = QString::fromLatin1(kAlgorithm) + QStringLiteral(" Credential=") +
                            settings.secretId + QStringLiteral("/") + scope +
                            QStringLiteral(", SignedHeaders=") + kSignedHeaders +
                            QStringLiteral(", Signature=") + signature;
    return request;
}

QString OSRUtils::resultOf(const QByteArray& body) {
    const nlohmann::json answer = BoundedJson::tryParse<nlohmann::json>(body.toStdString());
    if (answer.is_discarded() || !answer.is_object()) {
        clog(QStringLiteral("解析识别结果出错: not a JSON object"));
        return QString();
    }
    try {
        const auto response = answer.find("Response");
        if (response == answer.end()) {
            return QString();
        }
        if (response->contains("Error")) {
            clog(QStringLiteral("识别错误: ") +
                 QString::fromStdString(response->at("Error").value("Message", std::string())));
            return QString();
        }
        const QString result = QString::fromStdString(response->value("Result", std::string()));
        if (!result.isEmpty()) {
            clog(QStringLiteral("识别成功，结果: ") + result);
            return result;
        }
        const auto duration = response->find("AudioDuration");
        clog(QStringLiteral("识别未返回结果，音频时长: ") +
             QString::fromStdString(duration == response->end() ? std::string("null")
                                                                : duration->dump()) +
             QStringLiteral("ms"));
    } catch (const nlohmann::json::exception& error) {
        clog(QStringLiteral("解析识别结果出错: ") + QString::fromUtf8(error.what()));
    }
    return QString();
}

QCoro::Task<QString> OSRUtils::startRecognize(QString base64Data, qint64 length) {
    const OsrSettings settings = OsrSettings::fromEnvironment();
    const QUrl endpoint(settings.endpoint);
    // The host as the Host header carries it: a port only when the address names one.
    const QString host = endpoint.port() == -1
                             ? endpoint.host()
                             : endpoint.host() + u':' + QString::number(endpoint.port());
    const Tc3SignedRequest signed_ = signRequest(requestBody(base64Data, length), host,
                                                 QDateTime::currentDateTimeUtc(), settings);
    clog(QStringLiteral("CanonicalRequest: ") + signed_.canonicalRequest);
    clog(QStringLiteral("StringToSign: ") + signed_.stringToSign);
    QNetworkRequest request(endpoint);
    request.setTransferTimeout(kRequestLimitSeconds * 1000);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(kContentType));
    request.setRawHeader("Authorization", signed_.authorization.toUtf8());
    request.setRawHeader("X-TC-Action", kAction);
    request.setRawHeader("X-TC-Version", kVersion);
    request.setRawHeader("X-TC-Region", "");
    request.setRawHeader("X-TC-Timestamp", QByteArray::number(signed_.timestamp));
    request.setRawHeader("X-TC-Token", "");
    request.setRawHeader("Host", host.toUtf8());
    QNetworkReply* sent = plainHttpClient().post(request, signed_.body);
    std::unique_ptr<QNetworkReply> reply(sent);
    co_await qCoro(reply.get()).waitForFinished();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError && status == 0) {
        throw std::runtime_error(reply->errorString().toStdString());
    }
    const QByteArray body = reply->readAll();
    clog(QStringLiteral("识别数据长度: ") + QString::number(length));
    clog(QStringLiteral("识别结果状态: ") + QString::number(status));
    clog(QStringLiteral("识别结果: ") + QString::fromUtf8(body));
    co_return resultOf(body);
}
