/*
 * Fills one right triangle with the widget's colour on every paint, scaled to the current width
 * and height; the bottom-left half stays unpainted, so that whatever lies behind the widget shows
 * through.
 */
#include "page/exam/basic_train/widget/basic_train_result_triangle_painter.h"

#include <QPainter>
#include <QPainterPath>

BasicTrainResultTrianglePainter::BasicTrainResultTrianglePainter(QColor color, QWidget* parent)
    : QWidget(parent), color_(std::move(color)) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void BasicTrainResultTrianglePainter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(0, 0);
    triangle.lineTo(width(), 0);
    triangle.lineTo(width(), height());
    triangle.closeSubpath();
    painter.fillPath(triangle, color_);
}
