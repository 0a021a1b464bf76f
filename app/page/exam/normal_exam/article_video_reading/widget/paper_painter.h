#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

// Paints the recording wave: a dark rounded box with two layers of waves rolling to the right,
// the second twice as fast and paler. One wave is the box's width long, so a run of the
// animation (t from 0 to 1) loops without a jump.
class PaperPainter {
public:
    static constexpr QRgb kBoxColor = 0xFF35444C;

    struct LayerOrigins {
        qreal first;
        qreal second;
    };

    // Lengths in logical pixels.
    PaperPainter(qreal waveHeight, QColor color, qreal radius);

    void paint(QPainter& painter, const QSizeF& size, double t) const;

    // Where the two layers' outlines start, left of the box, for a box `width` wide at `t`.
    static LayerOrigins layerOrigins(qreal width, double t);

private:
    qreal waveHeight_;
    QColor color_;
    qreal radius_;
};
