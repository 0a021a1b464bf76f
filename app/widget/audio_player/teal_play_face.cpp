/*
 * Paints a square play or pause face at a size scaled from design units. The callback is asked on
 * each paint, so the owner must call update() when playback starts or stops.
 */
#include "widget/audio_player/teal_play_face.h"

#include <QPainter>
#include <QPainterPath>

#include "config/size_extension.h"

TealPlayFace::TealPlayFace(qreal designSide, std::function<bool()> isPlaying, QWidget* parent)
    : QWidget(parent), isPlaying_(std::move(isPlaying)) {
    const int side = qRound(SizeExtension::sw(designSide));
    setFixedSize(side, side);
}

void TealPlayFace::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0xFF2BC5D6));
    painter.drawRoundedRect(rect(), 4, 4);
    painter.setBrush(Qt::white);
    // The signs are fractions of the side: at 50 px the bars span x 16 to 22 and 28 to 34, from y
    // 14 to 36.
    const qreal s = width();
    if (isPlaying_()) {
        painter.drawRect(QRectF(s * 0.32, s * 0.28, s * 0.12, s * 0.44));
        painter.drawRect(QRectF(s * 0.56, s * 0.28, s * 0.12, s * 0.44));
    } else {
        QPainterPath arrow;
        arrow.moveTo(s * 0.36, s * 0.26);
        arrow.lineTo(s * 0.74, s * 0.5);
        arrow.lineTo(s * 0.36, s * 0.74);
        arrow.closeSubpath();
        painter.drawPath(arrow);
    }
}
