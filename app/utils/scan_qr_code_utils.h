#pragma once

#include <QString>
#include <QUrl>

// Where a scanned H5 address may go: the remote whitelist "qrcode_h5_whitelist" is a JSON list
// of address prefixes. An empty or unreadable list allows nothing; an entry matches when scheme
// and host are equal (letter case of the host aside, as hosts have none) and the address's path
// continues the entry's path at a segment boundary.
class QrCodeWhitelist {
public:
    static bool isAllowed(const QString& address, const QString& whitelistJson);
    static bool matches(const QUrl& address, const QUrl& entry);
};
