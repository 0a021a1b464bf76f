/*
 * Builds translucent variants of a few base colours by swapping in a new alpha. Each named
 * accessor calls withOpacity on its first use and keeps the result in a function-local static, so
 * later calls return a reference to that same colour.
 */
#include "theme/kx_theme.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace KXTheme {
namespace {

constexpr QRgb kOpaqueWhite = 0xFFFFFFFF;
constexpr QRgb kOpaqueBlack = 0xFF000000;
constexpr int kFullAlpha = 255;

}  // namespace

QColor withOpacity(QRgb color, qreal opacity) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(opacity >= 0 && opacity <= 1)) {
        throw std::invalid_argument("withOpacity: opacity " + std::to_string(opacity) +
                                    " is outside 0 to 1");
    }
    QColor result = QColor::fromRgb(color);
    // Halves round away from zero: 0.5 gives 127.5 and so 128, while 0.75 gives 191.25 and so 191.
    result.setAlpha(int(std::lround(kFullAlpha * opacity)));
    return result;
}

const QColor& ff203d40With75() {
    static const QColor color = withOpacity(kBaseTextColor, 0.75);
    return color;
}

const QColor& ff203d40With50() {
    static const QColor color = withOpacity(kBaseTextColor, 0.5);
    return color;
}

const QColor& ff203d40With25() {
    static const QColor color = withOpacity(kBaseTextColor, 0.25);
    return color;
}

const QColor& white80() {
    static const QColor color = withOpacity(kOpaqueWhite, 0.8);
    return color;
}

const QColor& white10() {
    static const QColor color = withOpacity(kOpaqueWhite, 0.1);
    return color;
}

const QColor& blackOpacity04() {
    static const QColor color = withOpacity(kOpaqueBlack, 0.04);
    return color;
}

const QColor& blackOpacity50() {
    static const QColor color = withOpacity(kOpaqueBlack, 0.5);
    return color;
}

const QColor& fffcd300With50() {
    static const QColor color = withOpacity(kHighlightYellow, 0.5);
    return color;
}

}  // namespace KXTheme
