/*
 * Turns an asynchronous Qt request into a blocking call: a local event loop runs until the reply
 * finishes or the timeout fires, whichever comes first.
 */
#include "standin_http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTimer>

HttpAnswer send(const QNetworkRequest& request, const QByteArray& method, const QByteArray& body,
                int timeoutMs) {
    QNetworkAccessManager network;
    QNetworkReply* reply = network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    // Read before the abort below, so a request that timed out before any headers gives status 0
    // with NoError, not the cancellation error.
    HttpAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                      reply->readAll(), reply->error()};
    reply->abort();
    delete reply;
    return answer;
}

HttpAnswer send(const QUrl& url, const QByteArray& method, const QByteArray& body, int timeoutMs) {
    return send(QNetworkRequest(url), method, body, timeoutMs);
}
