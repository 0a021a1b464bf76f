/*
 * Paints the disc before the ring so the ring stays visible, and leaves the painter's pen, brush
 * and antialiasing changed.
 */
#include "widget/audio_player/hollow_slider_thumb.h"

#include <QPainter>

void hollow_slider_thumb::paint(QPainter& painter, const QPointF& centre) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, 8.5, 8.5);
    painter.setPen(QPen(QColor::fromRgba(0xFF2BC5D6), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 8, 8);
}
