#pragma once

#include <optional>

#include <QCoroTask>
#include <QString>

class QNetworkAccessManager;
class QNetworkRequest;
class QUrl;

// The plain HTTP client of the file and address utilities: no headers of the API clients.
QNetworkAccessManager& plainHttpClient();

// A request for the plain client; a transfer that stalls for a minute is aborted, and every
// transfer ends at its overall deadline (see HttpNetworkAccessManager).
QNetworkRequest plainHttpRequest(const QUrl& url);

// The body of a 200 answer to a GET of `url` as UTF-8 text; none for another status. Throws when
// no HTTP answer arrived or the body is no UTF-8.
QCoro::Task<std::optional<QString>> plainHttpGetText(QUrl url);
