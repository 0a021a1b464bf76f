#include "lib_webview/web_engine_controller.h"

#include <QUrl>

bool isOpenableWebAddress(const QString& url) {
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid()) {
        return false;
    }
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return !address.host().isEmpty();
    }
    // Empty documents and inline frames of a page (srcdoc) open nothing from outside.
    return scheme == QLatin1String("about") &&
           (address.path() == QLatin1String("blank") || address.path() == QLatin1String("srcdoc"));
}
