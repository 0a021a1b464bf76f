/*
 * Draws each shadow as a stack of translucent rounded rectangles, the largest first, so that the
 * colour is strongest next to the box.
 */
#include "lib_base/widgets/floating_shadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>

#include "lib_base/widgets/decorated_box.h"

void paintFloatingShadow(QPainter& painter, const QWidget& box, const QRect& where) {
    const auto* decorated = qobject_cast<const DecoratedBox*>(&box);
    if (!decorated || !box.isVisible()) {
        return;
    }
    const BoxDecoration& look = decorated->decoration();
    // The top-left radius serves for all four corners.
    const qreal corner = look.borderRadius.topLeft;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const BoxShadow& shadow : look.boxShadow) {
        // Rings that grow by a pixel each and add up towards the box stand in for the blur.
        const int rings = std::max(1, qRound(shadow.blurRadius));
        QColor ring = shadow.color;
        ring.setAlphaF(shadow.color.alphaF() / rings);
        const QRectF base = QRectF(where).translated(shadow.offset);
        // With blurRadius 3 and alpha 0.3, rectangles 3, 2 and 1 pixels larger are filled at 0.1
        // each: the outermost pixel gets one layer, the innermost three, about 0.27.
        for (int grow = rings; grow >= 1; --grow) {
            QPainterPath path;
            path.addRoundedRect(base.adjusted(-grow, -grow, grow, grow), corner + grow,
                                corner + grow);
            painter.fillPath(path, ring);
        }
    }
    painter.restore();
}
