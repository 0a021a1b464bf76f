/*
 * Decides whether a scanned address is on the whitelist. The JSON text is parsed first, then the
 * address, and the entries are tried in order until one matches. A text that is not a list, a
 * scheme other than http or https, or no match gives false.
 */
#include "utils/scan_qr_code_utils.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "utils/clog.h"

// An address that carries user info is refused. Ports are compared as written: port() is -1 when
// absent, so an entry without a port does not match an address that spells out 443.
bool QrCodeWhitelist::matches(const QUrl& address, const QUrl& entry) {
    if (!address.isValid() || !entry.isValid() || entry.host().isEmpty() ||
        address.scheme() != entry.scheme() || address.host() != entry.host() ||
        address.port() != entry.port() || !address.userInfo().isEmpty()) {
        return false;
    }
    const QString prefix = entry.path();
    const QString path = address.path();
    if (prefix.isEmpty() || prefix == QStringLiteral("/")) {
        return true;
    }
    if (!path.startsWith(prefix)) {
        return false;
    }
    // For the entry path "/h5", "/h5" and "/h5/a" pass while "/h5x" fails. Comparing the sizes
    // first keeps the index inside the path.
    return prefix.endsWith(u'/') || path.size() == prefix.size() || path[prefix.size()] == u'/';
}

bool QrCodeWhitelist::isAllowed(const QString& address, const QString& whitelistJson) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(whitelistJson.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        clog(QStringLiteral("goH5Page whiteList error: ") + (error.error != QJsonParseError::NoError
                                                                 ? error.errorString()
                                                                 : QStringLiteral("not a list")));
        return false;
    }
    const QUrl url(address, QUrl::StrictMode);
    if (url.scheme() != QStringLiteral("https") && url.scheme() != QStringLiteral("http")) {
        return false;
    }
    for (const QJsonValue& entry : document.array()) {
        if (entry.isString() && matches(url, QUrl(entry.toString(), QUrl::StrictMode))) {
            return true;
        }
    }
    return false;
}
