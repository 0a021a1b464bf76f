#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// The border of a box with a small triangular pointer in the middle of its left edge.
class SmoothTriangleBorder {
public:
    struct Side {
        QColor color = Qt::black;
        qreal width = 1;
        bool none = false;  // draws nothing
    };
    // Corner radii; each is used for both directions of its corner.
    struct Radii {
        qreal topLeft = 0;
        qreal topRight = 0;
        qreal bottomLeft = 0;
        qreal bottomRight = 0;
    };

    static constexpr qreal kPointerDepth = 6;

    SmoothTriangleBorder(Side side, qreal pointerDepth, Radii radii)
        : side_(side), pointerDepth_(pointerDepth), radii_(radii) {}

    const Side& side() const { return side_; }
    qreal pointerDepth() const { return pointerDepth_; }
    const Radii& radii() const { return radii_; }

    // The side's width on all four sides.
    QMarginsF dimensions() const;
    // The outline with the pointer, from the top edge counter-clockwise on screen.
    QPainterPath getOuterPath(const QRectF& rect) const;
    // The box shrunk by the side's width on every side, without pointer or corners.
    QPainterPath getInnerPath(const QRectF& rect) const;
    // Strokes the outline with the side, unless the side draws nothing.
    void paint(QPainter& painter, const QRectF& rect) const;
    // The side scaled by `t`; pointer and corners stay.
    SmoothTriangleBorder scale(qreal t) const;

private:
    Side side_;
    qreal pointerDepth_;
    Radii radii_;
};
