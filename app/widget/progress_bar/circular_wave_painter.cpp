/*
 * Paints a disc centred on the canvas that fades towards its rim and grows with the volume.
 */
#include "widget/progress_bar/circular_wave_painter.h"

#include <QPainter>
#include <QRadialGradient>
#include <QSizeF>

qreal CircularWavePainter::radius(const QSizeF& canvas) const {
    // With the default share, width 100 at volume 0.25 gives 50 * 0.65 = 32.5; at volume 0.6 the
    // disc spans the full width.
    return canvas.width() / 2 * (baseRadiusShare + volume);
}

void CircularWavePainter::paint(QPainter& painter, const QSizeF& canvas) const {
    const QPointF centre(canvas.width() / 2, canvas.height() / 2);
    const qreal r = radius(canvas);
    QRadialGradient gradient(centre, r);
    const auto at = [this](qreal opacity) {
        QColor shade = color;
        shade.setAlphaF(opacity);
        return shade;
    };
    gradient.setColorAt(0, at(0.8));
    gradient.setColorAt(0.5, at(0.5));
    gradient.setColorAt(1, at(0.2));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, r, r);
}
