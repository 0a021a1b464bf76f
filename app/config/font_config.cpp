/*
 * Builds the style maps and fonts of the screens. Style sizes are design sizes scaled through
 * SizeExtension, while font() expects logical pixels, converts them to points and attaches the
 * family list.
 */
#include "config/font_config.h"

#include <QGuiApplication>
#include <QScreen>

#include "config/size_extension.h"

namespace font_config {
namespace {

constexpr qreal kPointsPerInch = 72;
constexpr qreal kFallbackLogicalDpi = 96;

// Qt sizes fonts in points against the screen's logical DPI; sizes here are logical pixels.
qreal pointsForPixels(qreal pixelSize) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : kFallbackLogicalDpi;
    // At 96 DPI, 16 pixels give 16 x 72 / 96 = 12 points.
    return pixelSize * kPointsPerInch / dpi;
}

}  // namespace

QVariantMap textStyle(int weight, qreal designSize) {
    return {{kFontSizeKey, SizeExtension::setWidth(designSize * SizeExtension::kFontScale)},
            {kFontWeightKey, weight}};
}

QStringList families(const QString& family) {
    // An empty family puts the default in twice, which doesn't change the lookup order.
    return {family.isEmpty() ? QString(kDefaultFontFamily) : family, QString(kDefaultFontFamily),
            QStringLiteral("Microsoft YaHei"), QStringLiteral("PingFang SC"),
            QString(kChineseFallbackFamily)};
}

QFont font(const QString& family, qreal pixelSize, int weight) {
    QFont result;
    result.setFamilies(families(family));
    result.setPointSizeF(pointsForPixels(pixelSize));
    result.setWeight(static_cast<QFont::Weight>(weight));
    return result;
}

}  // namespace font_config
