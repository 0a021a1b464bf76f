#pragma once

class QNetworkAccessManager;
class QNetworkRequest;
class QUrl;

// The plain HTTP client of the file and address utilities: no headers of the API clients.
QNetworkAccessManager& plainHttpClient();

// A request for the plain client; a transfer that stalls for a minute is aborted.
QNetworkRequest plainHttpRequest(const QUrl& url);
