/*
 * Stretches one picture over the widget's whole rectangle inside a rounded clip. The constructor
 * only stores the picture and fixes the sides it was given; the radius is scaled at each paint, so
 * radius() still returns the design value.
 */
#include "lib_base/widgets/image_widget.h"

#include <QPainter>
#include <QPainterPath>

#include "config/size_extension.h"

ImageWidget::ImageWidget(QImage picture, qreal radius, std::optional<qreal> width,
                         std::optional<qreal> height, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)), radius_(radius) {
    setAttribute(Qt::WA_TranslucentBackground);
    if (width) {
        setFixedWidth(qRound(*width));
    }
    if (height) {
        setFixedHeight(qRound(*height));
    }
}

qreal ImageWidget::clipRadius(qreal radius) {
    return SizeExtension::setWidth(radius);
}

void ImageWidget::clipTo(QPainter& painter, const QRectF& box, qreal drawnRadius) {
    // Square corners need no path, so a plain rectangle clip serves for zero or less.
    if (drawnRadius <= 0) {
        painter.setClipRect(box);
        return;
    }
    QPainterPath path;
    path.addRoundedRect(box, drawnRadius, drawnRadius);
    painter.setClipPath(path);
}

QSize ImageWidget::sizeHint() const {
    // A 200 pixel wide picture with a device pixel ratio of 2 hints 100.
    return picture_.deviceIndependentSize().toSize();
}

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    clipTo(painter, box, clipRadius(radius_));
    painter.drawImage(box, picture_);
}
