#pragma once

#include <chrono>
#include <optional>

#include <QByteArrayView>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QTimer>

class QNetworkReply;

// Whether sending the request again does no harm: GET, HEAD, PUT, DELETE, OPTIONS, TRACE.
bool httpVerbIsIdempotent(QByteArrayView verb);

// How long one exchange may take in all, however steadily its bytes move. Connecting, the
// server's work and the body may each pause for up to the idle limit, so four idle limits leave
// room for a slow exchange that works and still end a body that drips a byte at a time. An
// upload gets the time its bytes need at the rate of a poor uplink on top, so a large file on a
// slow link can finish. Without an idle limit the rule assumes a minute.
std::chrono::milliseconds httpOverallDeadline(std::optional<std::chrono::milliseconds> idleLimit,
                                              qint64 uploadBytes = 0);

// Ends a reply when its overall deadline passes; bytes arriving do not push it back.
class HttpOverallDeadline : public QObject {
    Q_OBJECT

public:
    // Made a child of the reply, so it lives as long as the reply does.
    HttpOverallDeadline(QNetworkReply& reply, std::chrono::milliseconds limit);

    bool passed() const { return passed_; }
    std::chrono::milliseconds limit() const { return limit_; }

private:
    std::chrono::milliseconds limit_;
    bool passed_ = false;
    QTimer timer_;
};

// The network access manager of every client here. Each reply gets an overall deadline by
// httpOverallDeadline besides its idle limit, and the body of a request that is not idempotent
// can be read only once: Qt then cannot send it again on its own after it may have reached the
// server (it does so when a kept-alive connection closes before the reply).
class HttpNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT

public:
    // The idle limit of a caller that times its stages itself (milliseconds, an int): the
    // deadline derives from it in place of the request's transfer limit.
    static constexpr auto OwnIdleLimitAttribute = QNetworkRequest::Attribute(QNetworkRequest::User);

    // `idleLimit` is Qt's transfer limit for the requests that set none.
    explicit HttpNetworkAccessManager(
        std::optional<std::chrono::milliseconds> idleLimit = std::nullopt);

    // The deadline of a reply this manager made; null for another reply.
    static const HttpOverallDeadline* deadlineOf(const QNetworkReply& reply);

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* body) override;
};
