/*
 * Computes window placement in whole pixels: the start origin, the scaling from 96 DPI and the
 * conversion to logical coordinates.
 */
#include "window_geometry.h"

namespace host {

namespace {

int scaleTruncated(int value, double scale) {
    return static_cast<int>(value * scale);
}

}  // namespace

QPoint centredStartOrigin(QSize screenSize) {
    // A screen smaller than the start window gives a negative origin: a width of 1000 yields (1000
    // - 1024) / 2 = -12.
    return {(screenSize.width() - kStartWindowSize.width()) / 2,
            (screenSize.height() - kStartWindowSize.height()) / 2};
}

QRect scaleWindowRect(QPoint origin, QSize size, int dpi) {
    // The floating-point divisor keeps fractional scales: 120 DPI gives 1.25, where integer
    // division would give 1.
    const double scale = dpi / 96.0;
    return {scaleTruncated(origin.x(), scale), scaleTruncated(origin.y(), scale),
            scaleTruncated(size.width(), scale), scaleTruncated(size.height(), scale)};
}

// Rounds to nearest, unlike scaleWindowRect(): 101 at a ratio of 2 becomes 51, not 50. The ratio
// must not be zero.
QRect toLogicalRect(const QRect& physical, qreal devicePixelRatio) {
    return {qRound(physical.x() / devicePixelRatio), qRound(physical.y() / devicePixelRatio),
            qRound(physical.width() / devicePixelRatio),
            qRound(physical.height() / devicePixelRatio)};
}

}  // namespace host
