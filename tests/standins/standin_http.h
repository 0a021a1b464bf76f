#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

// What the stand-in answered to one request sent through Qt's network stack.
struct HttpAnswer {
    int status = 0;  // 0 when no reply came in time
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

constexpr int kHttpWaitMs = 5000;

HttpAnswer send(const QNetworkRequest& request, const QByteArray& method = "GET",
                const QByteArray& body = {}, int timeoutMs = kHttpWaitMs);
HttpAnswer send(const QUrl& url, const QByteArray& method = "GET", const QByteArray& body = {},
                int timeoutMs = kHttpWaitMs);
