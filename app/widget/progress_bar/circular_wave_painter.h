#pragma once

#include <QColor>

class QPainter;
class QSizeF;

// The pulsing disc behind a record button, its radius following the recording volume.
struct CircularWavePainter {
    double volume = 0;
    QColor color = QColor::fromRgba(0xFFFF5259);
    qreal baseRadiusShare = 0.4;

    qreal radius(const QSizeF& canvas) const;
    void paint(QPainter& painter, const QSizeF& canvas) const;
};
