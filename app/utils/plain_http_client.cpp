#include "utils/plain_http_client.h"

#include <memory>
#include <stdexcept>

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "framework/app_context.h"
#include "http/http_network_access_manager.h"
#include "utils/common_utils.h"

namespace {
constexpr int kPlainHttpStallTimeoutMs = 60 * 1000;
}

namespace {

struct PlainHttpClient {
    HttpNetworkAccessManager network;
};

}  // namespace

QNetworkAccessManager& plainHttpClient() {
    return AppContext::current("The plain HTTP client").state<PlainHttpClient>().network;
}

QNetworkRequest plainHttpRequest(const QUrl& url) {
    QNetworkRequest request(url);
    request.setTransferTimeout(kPlainHttpStallTimeoutMs);
    return request;
}

QCoro::Task<std::optional<QString>> plainHttpGetText(QUrl url) {
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        plainHttpClient().get(plainHttpRequest(url)),
        [](QNetworkReply* finished) { finished->deleteLater(); });
    co_await reply.get();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        throw std::runtime_error(reply->errorString().toStdString());
    }
    if (status.toInt() != 200) {
        co_return std::nullopt;
    }
    co_return common_utils::parseUtf8(reply->readAll());
}
