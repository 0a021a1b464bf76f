/*
 * Paints a rounded background, with or without an outline, behind one centred child. Only the
 * radius is scaled from design size; the padding is used as given.
 */
#include "widget/desktop/desktop_box.h"

#include <QHBoxLayout>
#include <QPainter>

#include "config/size_extension.h"

DesktopBox::DesktopBox(QWidget* child, qreal designRadius, QColor fill,
                       std::optional<QColor> border, QMargins padding, QWidget* parent)
    : QWidget(parent),
      radius_(SizeExtension::setWidth(designRadius)),
      fill_(fill),
      border_(border) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->addWidget(child, 0, Qt::AlignCenter);
}

void DesktopBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF box(rect());
    if (border_) {
        painter.setPen(QPen(*border_, 1));
        // Half the pen's width on each side keeps the stroke inside the widget and on whole
        // pixels.
        box.adjust(0.5, 0.5, -0.5, -0.5);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(fill_);
    painter.drawRoundedRect(box, radius_, radius_);
}
