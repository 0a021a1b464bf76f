#include "widget/tips/smooth_triangle_border.h"

#include <QPainter>

namespace {

// The square around a circle of `radius` centred on `centre`.
QRectF circleBox(QPointF centre, qreal radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

}  // namespace

QMarginsF SmoothTriangleBorder::dimensions() const {
    return {side_.width, side_.width, side_.width, side_.width};
}

QPainterPath SmoothTriangleBorder::getOuterPath(const QRectF& rect) const {
    const qreal l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    const qreal h = rect.height();
    const qreal a = radii_.topLeft, bR = radii_.topRight, c = radii_.bottomLeft,
                d = radii_.bottomRight;
    // Each arc is centred on the box's own corner and swept clockwise on screen, so that it cuts
    // the corner inwards. Qt counts angles counter-clockwise on screen, hence the negative sweeps.
    QPainterPath path;
    if (a > 0) {
        path.moveTo(l + a, t);
        path.arcTo(circleBox({l, t}, a), 0, -90);
    } else {
        path.moveTo(l, t);
    }
    // The pointer is always 6 deep, whatever depth the border holds.
    path.lineTo(l, t + h / 3);
    path.lineTo(l - kPointerDepth, (t + b) / 2);
    path.lineTo(l, t + 2 * h / 3);
    if (c > 0) {
        path.lineTo(l, b - c);
        path.arcTo(circleBox({l, b}, c), 90, -90);
    } else {
        path.lineTo(l, b);
    }
    if (d > 0) {
        path.lineTo(r - d, b);
        path.arcTo(circleBox({r, b}, d), 180, -90);
    } else {
        path.lineTo(r, b);
    }
    if (bR > 0) {
        path.lineTo(r, t + bR);
        path.arcTo(circleBox({r, t}, bR), 270, -90);
    } else {
        path.lineTo(r, t);
    }
    path.lineTo(a > 0 ? QPointF(l + a, t) : QPointF(l, t));
    path.closeSubpath();
    return path;
}

QPainterPath SmoothTriangleBorder::getInnerPath(const QRectF& rect) const {
    QPainterPath path;
    path.addRect(rect.marginsRemoved(dimensions()));
    return path;
}

void SmoothTriangleBorder::paint(QPainter& painter, const QRectF& rect) const {
    if (side_.none) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(side_.color, side_.width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(getOuterPath(rect));
    painter.restore();
}

SmoothTriangleBorder SmoothTriangleBorder::scale(qreal t) const {
    Side scaled = side_;
    scaled.width *= t;
    return {scaled, pointerDepth_, radii_};
}
