/*
 * Derives the wide-screen path by asking SizeConfig for the mode and letting convertImageUrl
 * insert the suffix, or nothing when the suffix is empty.
 */
#include "lib_base/extension/pad_image.h"

#include "config/size_config.h"
#include "utils/media_utils.h"

namespace PadImage {

QString cvtImgByDvcType(const QString& path, bool enablePad) {
    return cvtImgByDvcType(path, enablePad, SizeConfig::instance());
}

QString cvtImgByDvcType(const QString& path, bool enablePad, SizeConfig& screen) {
    const QString suffix =
        screen.isWideScreenMode(enablePad) ? QString(kWideScreenSuffix) : QString();
    return convertImageUrl(path, suffix);
}

QString convertImageUrl(const QString& path, const QString& suffix) {
    // The suffix is looked for anywhere in the path, directories included, so converting a path
    // twice does not add it twice.
    if (suffix.isEmpty() || path.contains(suffix)) {
        return path;
    }
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString extension = path.mid(dot + 1);
    if (dot < 0 || extension.isEmpty() || !MediaUtils::isImage(path)) {
        return path;
    }
    return path.left(dot) + suffix + u'.' + extension;
}

}  // namespace PadImage
