#include "utils/plain_http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

namespace {
constexpr int kPlainHttpStallTimeoutMs = 60 * 1000;
}

QNetworkAccessManager& plainHttpClient() {
    static QNetworkAccessManager* client = new QNetworkAccessManager;  // lives for the process
    return *client;
}

QNetworkRequest plainHttpRequest(const QUrl& url) {
    QNetworkRequest request(url);
    request.setTransferTimeout(kPlainHttpStallTimeoutMs);
    return request;
}
