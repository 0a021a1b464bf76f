#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QString>

// What a sentence-recognition request is signed and sent with. Keys and the endpoint are
// deployment settings with built-in defaults; neither key is ever logged.
struct OsrSettings {
    QString secretId;   // SONARA_OSR_SECRET_ID
    QString secretKey;  // SONARA_OSR_SECRET_KEY
    QString endpoint;   // SONARA_OSR_ENDPOINT, https by default

    static OsrSettings fromEnvironment();
};

// One signed request: what goes on the wire besides the body.
struct Tc3SignedRequest {
    QByteArray body;
    QString canonicalRequest;
    QString stringToSign;
    QString authorization;
    qint64 timestamp = 0;
};

// Has one segment of 16 kHz mono PCM recognised by the cloud sentence recognition, signed with
// TC3-HMAC-SHA256.
class OSRUtils {
public:
    static constexpr int kRequestLimitSeconds = 30;

    // The recognised text; empty when nothing was recognised, the service answered an error or
    // the answer is unreadable. Throws when the request itself fails or takes over 30 s.
    static QCoro::Task<QString> startRecognize(QString base64Data, qint64 length);

    // The JSON body, one member per line.
    static QByteArray requestBody(const QString& base64Data, qint64 length);
    static Tc3SignedRequest signRequest(const QByteArray& body, const QString& host,
                                        const QDateTime& nowUtc, const OsrSettings& settings);
    static QByteArray sign(const QByteArray& key, const QString& message);
    // The text an answer body gives, with its log line.
    static QString resultOf(const QByteArray& body);
};
