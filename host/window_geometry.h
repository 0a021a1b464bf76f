#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace host {

inline constexpr QSize kStartWindowSize{1024, 640};

// The origin at which a window of the start size would be centred on a screen of this size,
// each coordinate truncated toward zero.
QPoint centredStartOrigin(QSize screenSize);

// Origin and size scaled from 96 DPI to `dpi`, each value truncated toward zero.
QRect scaleWindowRect(QPoint origin, QSize size, int dpi);

// A rectangle in physical pixels in Qt's logical coordinates.
QRect toLogicalRect(const QRect& physical, qreal devicePixelRatio);

}  // namespace host
