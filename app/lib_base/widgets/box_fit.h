#pragma once

#include <QRectF>
#include <QSizeF>
#include <Qt>

// How a picture fills its box.
enum class BoxFit { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };

// Where a picture of `picture` size lands in `box`, aligned by `alignment` (the overflow of
// cover and fitWidth/fitHeight lies outside the box and is clipped by the caller).
QRectF fittedRect(BoxFit fit, const QSizeF& picture, const QRectF& box,
                  Qt::Alignment alignment = Qt::AlignCenter);
