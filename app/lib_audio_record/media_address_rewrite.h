#pragma once

#include <QString>
#include <QStringList>

// Addresses on the maker's old plain-HTTP content host are played from the object-storage
// content bucket instead. The prefixes are settings (environment variables read once).
struct MediaAddressRewrite {
    QStringList legacyPrefixes;  // SONARA_LEGACY_CONTENT_PREFIX, SONARA_LEGACY_CONTENT_PREFIX_2
    QString storagePrefix;       // SONARA_CONTENT_BUCKET_BASE

    static const MediaAddressRewrite& settings();

    // The address trimmed, with every occurrence of the first legacy prefix replaced.
    QString rewriteAudio(const QString& address) const;
    // The address with every occurrence of either legacy prefix replaced.
    QString rewriteVideo(const QString& address) const;
};
