/*
 * Computes the rectangle a picture takes in a box: the fit first gives the size, then the
 * alignment gives the position.
 */
#include "lib_base/widgets/box_fit.h"

#include <algorithm>

namespace {

QSizeF boxFitSize(BoxFit fit, const QSizeF& picture, const QSizeF& box) {
    // For a 400 by 200 picture in a 200 by 200 box, wide is 0.5 and tall is 1: contain gives 200
    // by 100 and cover 400 by 200.
    const qreal wide = box.width() / picture.width();
    const qreal tall = box.height() / picture.height();
    switch (fit) {
        case BoxFit::fill:
            return box;
        case BoxFit::contain:
            return picture * std::min(wide, tall);
        case BoxFit::cover:
            return picture * std::max(wide, tall);
        case BoxFit::fitWidth:
            return picture * wide;
        case BoxFit::fitHeight:
            return picture * tall;
        case BoxFit::none:
            return picture;
        case BoxFit::scaleDown:
            // The cap of 1.0 lets the picture shrink but never grow.
            return picture * std::min(1.0, std::min(wide, tall));
    }
    return picture;
}

}  // namespace

QRectF fittedRect(BoxFit fit, const QSizeF& picture, const QRectF& box, Qt::Alignment alignment) {
    // Also keeps the divisions in boxFitSize from meeting a zero width or height.
    if (picture.isEmpty() || box.isEmpty()) {
        return {box.topLeft(), QSizeF(0, 0)};
    }
    const QSizeF size = boxFitSize(fit, picture, box.size());
    // Centred unless an edge is asked for below. An overflowing picture gets a negative offset:
    // 400 wide in a box of 200 starts 100 left of it.
    qreal x = box.left() + (box.width() - size.width()) / 2;
    qreal y = box.top() + (box.height() - size.height()) / 2;
    if (alignment & Qt::AlignLeft) {
        x = box.left();
    } else if (alignment & Qt::AlignRight) {
        x = box.right() - size.width();
    }
    if (alignment & Qt::AlignTop) {
        y = box.top();
    } else if (alignment & Qt::AlignBottom) {
        y = box.bottom() - size.height();
    }
    return {QPointF(x, y), size};
}
