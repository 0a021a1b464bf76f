#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <nlohmann/json.hpp>

class DelayScheduler;
class FrameClock;
class QNetworkAccessManager;
class QNetworkReply;

// Where the standard file transcription is sent and what it is signed with. The application id,
// the secret key and the endpoint are deployment settings with built-in defaults; neither the
// secret nor a signature is ever logged.
struct XfyunSettings {
    QString appId;      // SONARA_XFYUN_APP_ID
    QString secretKey;  // SONARA_XFYUN_SECRET_KEY
    QString endpoint;   // SONARA_XFYUN_ENDPOINT, https by default

    static XfyunSettings fromEnvironment();
};

// A refusal of the transcription service, or a file it cannot take.
class XfyunOstException : public std::runtime_error {
public:
    explicit XfyunOstException(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

using XfyunQuery = QList<std::pair<QString, QString>>;

// The upload's business settings.
struct XfyunStandardBusinessConfig {
    QString language = QStringLiteral("cn");
    std::optional<int> standardWav = 1;

    XfyunQuery toUploadQuery() const;
};

struct XfyunStandardUploadResponse {
    QString orderId;

    // Throws XfyunOstException when the answer carries no order id.
    static XfyunStandardUploadResponse fromMap(const nlohmann::json& answer);
};

struct XfyunStandardQueryResponse {
    QString code;
    std::optional<int> status;
    QString text;
    nlohmann::json raw;

    static XfyunStandardQueryResponse fromMap(const nlohmann::json& answer);
    // The transcript of an order result: JSON text holding the lattices; empty otherwise.
    static QString _parseOrderResult(const nlohmann::json& value);
};

struct XfyunStandardTranscriptionResult {
    QString orderId;
    QString text;
};

class XfyunOstQueryResponse {
public:
    // The words of a lattice ("lattice2", else "lattice") joined without separators.
    static QString _parseText(const nlohmann::json& value);
};

// Transcribes one recorded file with the standard file transcription: upload, then a query every
// 5 s until the order is finished, failed or 600 s have passed. Each request's answer headers
// must arrive within 20 s. One instance serves one transcription.
class XfyunSpeedTranscriptionUtils : public QObject {
    Q_OBJECT

public:
    using Progress = std::function<void(const XfyunStandardQueryResponse&)>;

    static constexpr qint64 kLargestFileBytes = 524288000;
    static constexpr int kPollIntervalMs = 5000;
    static constexpr qint64 kOrderLimitMs = 600000;
    static constexpr int kRequestLimitMs = 20000;

    // Waits run on `delays`; the order's time limit is counted on `clock`.
    XfyunSpeedTranscriptionUtils(DelayScheduler& delays, const FrameClock& clock,
                                 XfyunSettings settings = XfyunSettings::fromEnvironment());
    ~XfyunSpeedTranscriptionUtils() override;

    // Throws XfyunOstException, or std::runtime_error for a transport failure or a request over
    // its time limit.
    QCoro::Task<XfyunStandardTranscriptionResult> transcribeStandardFile(QString path,
                                                                         Progress progress);
    // Closes the HTTP client.
    void dispose();

    // base64(HMAC-SHA1(secret, md5hex(appId + ts))).
    static QString _standardSigna(const QString& appId, const QString& secretKey,
                                  const QString& ts);
    // `url` with the query, then appId, ts and signa.
    QUrl _withStandardAuth(QUrl url, XfyunQuery query) const;
    // The address as it may be logged: without its appId and signa.
    static QString loggableUrl(const QUrl& url);

private:
    QCoro::Task<XfyunStandardUploadResponse> _uploadStandardFile(QString path);
    QCoro::Task<XfyunStandardQueryResponse> _waitForStandardResult(Progress progress,
                                                                   QString orderId);
    QCoro::Task<XfyunStandardQueryResponse> _queryStandardResult(QString orderId);
    QCoro::Task<nlohmann::json> _sendStandard(QNetworkReply* reply, QString service);
    QNetworkAccessManager& client();

    DelayScheduler& delays_;
    const FrameClock& clock_;
    XfyunSettings settings_;
    std::unique_ptr<QNetworkAccessManager> client_;
};
