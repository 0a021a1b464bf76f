/*
 * Swaps the prefixes of old content hosts in media addresses for that of the storage bucket.
 * settings builds one shared set of rules on its first call, and later changes to the environment
 * do not affect it.
 */
#include "lib_audio_record/media_address_rewrite.h"

#include "framework/service_settings.h"

const MediaAddressRewrite& MediaAddressRewrite::settings() {
    static const MediaAddressRewrite rewrite{
        {environmentSetting("SONARA_LEGACY_CONTENT_PREFIX",
                            QStringLiteral("http://res.kavro.example/")),
         environmentSetting("SONARA_LEGACY_CONTENT_PREFIX_2",
                            QStringLiteral("http://video.kavro.example/"))},
        environmentSetting("SONARA_CONTENT_BUCKET_BASE",
                           QStringLiteral("https://kavro-content.oss.example/"))};
    return rewrite;
}

QString MediaAddressRewrite::rewriteAudio(const QString& address) const {
    QString text = address.trimmed();
    // first() must not be called on an empty list; without prefixes the address is only trimmed.
    if (!legacyPrefixes.isEmpty()) {
        text.replace(legacyPrefixes.first(), storagePrefix);
    }
    return text;
}

QString MediaAddressRewrite::rewriteVideo(const QString& address) const {
    QString text = address;
    // Prefixes are applied in list order, each to the result of the one before. Unlike
    // rewriteAudio, surrounding spaces are kept.
    for (const QString& prefix : legacyPrefixes) {
        text.replace(prefix, storagePrefix);
    }
    return text;
}
