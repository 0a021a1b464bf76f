#include "lib_webview/web_engine_controller.h"

#include <QUrl>

bool isHttpWebAddress(const QString& url) {
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !address.host().isEmpty();
}

bool isOpenableWebAddress(const QString& url) {
    if (isHttpWebAddress(url)) {
        return true;
    }
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid()) {
        return false;
    }
    const QString scheme = address.scheme().toLower();
    // Empty documents and inline frames of a page (srcdoc) open nothing from outside.
    return scheme == QLatin1String("about") &&
           (address.path() == QLatin1String("blank") || address.path() == QLatin1String("srcdoc"));
}
