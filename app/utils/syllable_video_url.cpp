/*
 * Joins content base, fixed folder, syllable and tone into an address ending like ma3.mp4.
 */
#include "utils/syllable_video_url.h"

#include "framework/service_settings.h"

QString syllableVideoUrl(const QString& syllable, int tone) {
    return serviceSettings().contentBase + QStringLiteral("zel/voice/compare/") + syllable +
           QString::number(tone) + QStringLiteral(".mp4");
}
