#include "utils/url_utils.h"

#include <memory>

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include "utils/console_print.h"
#include "utils/plain_http_client.h"

namespace {

using AudioProbeReply = std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)>;

AudioProbeReply audioProbeReply(QNetworkReply* reply) {
    return AudioProbeReply(reply, [](QNetworkReply* r) { r->deleteLater(); });
}

// The reply's HTTP status; throws when no HTTP answer arrived.
int audioProbeStatus(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        throw std::runtime_error(reply.errorString().toStdString());
    }
    return status.toInt();
}

bool audioProbeHasAudioType(const QNetworkReply& reply) {
    return QString::fromLatin1(reply.rawHeader("Content-Type")).toLower().startsWith("audio/");
}

bool audioProbeHasAudioExtension(const QString& address) {
    const QString lower = address.toLower();
    for (const char* extension : {".mp3", ".wav", ".ogg", ".aac"}) {
        if (lower.endsWith(QLatin1String(extension))) {
            return true;
        }
    }
    return false;
}

bool audioProbeStartsWithFrameSync(const QByteArray& body) {
    return body.size() > 4 && quint8(body[0]) == 0xFF && (quint8(body[1]) & 0xE0) == 0xE0;
}

}  // namespace

QCoro::Task<bool> UrlUtils::isValidAudioUrl(QString address) {
    try {
        const QUrl url(address);
        auto head = audioProbeReply(plainHttpClient().head(plainHttpRequest(url)));
        co_await head.get();
        if (audioProbeStatus(*head) == 200 && audioProbeHasAudioType(*head)) {
            co_return true;
        }
        auto get = audioProbeReply(plainHttpClient().get(plainHttpRequest(url)));
        co_await get.get();
        if (audioProbeStatus(*get) != 200) {
            co_return false;
        }
        co_return audioProbeHasAudioType(*get) || audioProbeHasAudioExtension(address) ||
            audioProbeStartsWithFrameSync(get->readAll());
    } catch (const std::exception& error) {
        printToConsole("Error checking audio URL: " + QString::fromUtf8(error.what()));
        co_return false;
    }
}

bool UrlUtils::isWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") &&
           !url.host().isEmpty();
}
