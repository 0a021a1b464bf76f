#include "utils/plain_http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include "framework/app_context.h"

namespace {
constexpr int kPlainHttpStallTimeoutMs = 60 * 1000;
}

namespace {

struct PlainHttpClient {
    QNetworkAccessManager network;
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
