/*
 * Builds replies that end in bounded time and request bodies that are not sent twice.
 * createRequest picks the verb, wraps the body when repeating that verb could do harm, lets Qt
 * make the reply and then attaches a deadline to it. Both helpers become children of the reply, so
 * they are destroyed with it, and deadlineOf finds the deadline again through that parent link.
 */
#include "http/http_network_access_manager.h"

#include <algorithm>
#include <array>

#include <QNetworkReply>

namespace {

constexpr int kDeadlineIdleLimits = 4;
constexpr auto kDeadlineAssumedIdleLimit = std::chrono::minutes(1);
// 128 kbit/s: a link slower than that is stalled in all but name.
constexpr qint64 kDeadlineSlowestUploadBytesPerSecond = 16 * 1024;

// A request body that can be read once: it refuses to go back, so a resend fails with
// QNetworkReply::ContentReSendError in place of reaching the server a second time.
class HttpSendOnceBody : public QIODevice {
public:
    // Starts at the source's current position, so bytes the caller has already read are not sent.
    // The source is borrowed and must outlive the reading.
    explicit HttpSendOnceBody(QIODevice& source) : source_(source), sourceStart_(source.pos()) {
        open(QIODevice::ReadOnly);
    }

    qint64 size() const override { return source_.size() - sourceStart_; }
    bool reset() override { return false; }
    // Seeking to the current position succeeds because it repeats nothing; any other target is
    // refused.
    bool seek(qint64 position) override { return position == pos() && QIODevice::seek(position); }

protected:
    qint64 readData(char* data, qint64 maxSize) override { return source_.read(data, maxSize); }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& source_;
    qint64 sourceStart_;
};

// Custom operations carry their verb in a request attribute; when it is absent the result is
// empty, which counts as not idempotent.
QByteArrayView httpManagerVerb(QNetworkAccessManager::Operation operation,
                               const QNetworkRequest& request) {
    switch (operation) {
        case QNetworkAccessManager::HeadOperation:
            return "HEAD";
        case QNetworkAccessManager::GetOperation:
            return "GET";
        case QNetworkAccessManager::PutOperation:
            return "PUT";
        case QNetworkAccessManager::PostOperation:
            return "POST";
        case QNetworkAccessManager::DeleteOperation:
            return "DELETE";
        default:
            break;
    }
    return request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
}

// The first source that applies wins: the caller's own attribute, the request's transfer limit,
// then the manager's. An own limit of 0 does not fall through to the others; it yields no limit,
// and httpOverallDeadline then assumes its minute.
std::optional<std::chrono::milliseconds> httpManagerIdleLimit(
    const QNetworkRequest& request, const QNetworkAccessManager& network) {
    const QVariant own = request.attribute(HttpNetworkAccessManager::OwnIdleLimitAttribute);
    const int limit = own.isValid()                   ? own.toInt()
                      : request.transferTimeout() > 0 ? request.transferTimeout()
                                                      : network.transferTimeout();
    return limit > 0 ? std::optional(std::chrono::milliseconds(limit)) : std::nullopt;
}

}  // namespace

bool httpVerbIsIdempotent(QByteArrayView verb) {
    static constexpr std::array<QByteArrayView, 6> idempotent{"GET",    "HEAD",    "PUT",
                                                              "DELETE", "OPTIONS", "TRACE"};
    for (const QByteArrayView known : idempotent) {
        if (verb.compare(known, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

std::chrono::milliseconds httpOverallDeadline(std::optional<std::chrono::milliseconds> idleLimit,
                                              qint64 uploadBytes) {
    const std::chrono::milliseconds idle = idleLimit.value_or(kDeadlineAssumedIdleLimit);
    // An idle limit of 30 s and an upload of 1 MiB give 4 * 30 s + 1048576 * 1000 / 16384 ms = 120
    // s + 64 s = 184 s. A negative size counts as 0.
    const auto upload = std::chrono::milliseconds(std::max<qint64>(uploadBytes, 0) * 1000 /
                                                  kDeadlineSlowestUploadBytesPerSecond);
    return kDeadlineIdleLimits * idle + upload;
}

HttpOverallDeadline::HttpOverallDeadline(QNetworkReply& reply, std::chrono::milliseconds limit)
    : QObject(&reply), limit_(limit) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this, &reply] {
        // Set before the abort, because abort emits finished at once and its handlers may ask
        // passed() to tell a deadline from a cancellation.
        passed_ = true;
        reply.abort();
    });
    // A finished reply can live on until its owner deletes it; stopping the timer keeps passed()
    // false for it.
    connect(&reply, &QNetworkReply::finished, &timer_, &QTimer::stop);
    timer_.start(limit_);
}

HttpNetworkAccessManager::HttpNetworkAccessManager(
    std::optional<std::chrono::milliseconds> idleLimit) {
    // Zero switches Qt's transfer timeout off.
    setTransferTimeout(idleLimit ? int(idleLimit->count()) : 0);
}

const HttpOverallDeadline* HttpNetworkAccessManager::deadlineOf(const QNetworkReply& reply) {
    return reply.findChild<HttpOverallDeadline*>(QString(), Qt::FindDirectChildrenOnly);
}

QNetworkReply* HttpNetworkAccessManager::createRequest(Operation operation,
                                                       const QNetworkRequest& request,
                                                       QIODevice* body) {
    // A sequential body Qt buffers whole, and could send again from its buffer; none is sent.
    HttpSendOnceBody* sendOnce =
        body && !body->isSequential() && !httpVerbIsIdempotent(httpManagerVerb(operation, request))
            ? new HttpSendOnceBody(*body)
            : nullptr;
    QNetworkReply* reply = QNetworkAccessManager::createRequest(
        operation, request, sendOnce ? static_cast<QIODevice*>(sendOnce) : body);
    if (sendOnce) {
        // The wrapper could get its parent only now, since the reply did not exist when Qt needed
        // the body.
        sendOnce->setParent(reply);
    }
    // A sequential body has no size known beforehand, so it adds no upload time.
    const qint64 uploadBytes = body && !body->isSequential() ? body->size() - body->pos() : 0;
    new HttpOverallDeadline(*reply,
                            httpOverallDeadline(httpManagerIdleLimit(request, *this), uploadBytes));
    return reply;
}
