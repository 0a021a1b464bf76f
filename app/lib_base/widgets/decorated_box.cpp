/*
 * Paints a decoration from back to front: shadows first, then a gradient or plain fill, then the
 * border, each along a path built by one helper. The widget holds only the decoration and passes
 * its own rectangle to the paint. Replacing the decoration asks for a repaint and leaves the
 * layout alone.
 */
#include "lib_base/widgets/decorated_box.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Runs clockwise from the end of the top-left corner. Each arc lies in a square of twice its
// radius; Qt counts angles anticlockwise from three o'clock, so a sweep of -90 turns clockwise.
// Radii are used as given, so two that share a side must fit in it together.
QPainterPath decoratedBoxPath(const QRectF& box, const BorderRadius& r) {
    QPainterPath path;
    if (r.isZero()) {
        path.addRect(box);
        return path;
    }
    path.moveTo(box.left() + r.topLeft, box.top());
    path.lineTo(box.right() - r.topRight, box.top());
    path.arcTo(QRectF(box.right() - 2 * r.topRight, box.top(), 2 * r.topRight, 2 * r.topRight), 90,
               -90);
    path.lineTo(box.right(), box.bottom() - r.bottomRight);
    path.arcTo(QRectF(box.right() - 2 * r.bottomRight, box.bottom() - 2 * r.bottomRight,
                      2 * r.bottomRight, 2 * r.bottomRight),
               0, -90);
    path.lineTo(box.left() + r.bottomLeft, box.bottom());
    path.arcTo(
        QRectF(box.left(), box.bottom() - 2 * r.bottomLeft, 2 * r.bottomLeft, 2 * r.bottomLeft),
        270, -90);
    path.lineTo(box.left(), box.top() + r.topLeft);
    path.arcTo(QRectF(box.left(), box.top(), 2 * r.topLeft, 2 * r.topLeft), 180, -90);
    path.closeSubpath();
    return path;
}

}  // namespace

void BoxDecoration::paint(QPainter& painter, const QRectF& box) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = decoratedBoxPath(box, borderRadius);
    for (const BoxShadow& shadow : boxShadow) {
        // A soft edge of a few translucent rings stands in for the blur.
        const int rings = std::max(1, int(shadow.blurRadius));
        QColor ring = shadow.color;
        // The alpha is split among the passes: blurRadius 4 and alpha 0.4 give four fills of 0.1,
        // which blend to about 0.34. The minimum of one ring keeps a blur of 0 from dividing by
        // zero.
        ring.setAlphaF(shadow.color.alphaF() / rings);
        for (int i = 0; i < rings; ++i) {
            painter.fillPath(path.translated(shadow.offset), ring);
        }
    }
    // Two colours are the least that work, since the stops divide by the count less one; a
    // gradient with fewer falls through to the plain colour.
    if (gradient && gradient->colors.size() > 1) {
        QLinearGradient fill(box.left() + gradient->start.x() * box.width(),
                             box.top() + gradient->start.y() * box.height(),
                             box.left() + gradient->end.x() * box.width(),
                             box.top() + gradient->end.y() * box.height());
        for (qsizetype i = 0; i < gradient->colors.size(); ++i) {
            // Stops are spread evenly: three colours sit at 0, 0.5 and 1.
            fill.setColorAt(qreal(i) / (gradient->colors.size() - 1), gradient->colors[i]);
        }
        painter.fillPath(path, fill);
    } else if (color.alpha() > 0) {
        painter.fillPath(path, color);
    }
    if (borderWidth > 0 && borderColor.alpha() > 0) {
        // A stroke is centred on its path, so moving the path in by half the width, 1 for a border
        // of 2, keeps the outer edge on the box.
        const qreal inset = borderWidth / 2;
        QPen pen(borderColor, borderWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(
            decoratedBoxPath(box.adjusted(inset, inset, -inset, -inset), borderRadius));
    }
    painter.restore();
}

DecoratedBox::DecoratedBox(BoxDecoration decoration, QWidget* parent)
    : QWidget(parent), decoration_(std::move(decoration)) {}

void DecoratedBox::setDecoration(BoxDecoration decoration) {
    decoration_ = std::move(decoration);
    update();
}

void DecoratedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    decoration_.paint(painter, QRectF(rect()));
}
