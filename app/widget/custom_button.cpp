/*
 * Centres a child widget on a painted pill of fixed size, resolving a missing fill colour once at
 * construction.
 */
#include "widget/custom_button.h"

#include <QPainter>
#include <QVBoxLayout>

CustomButton::CustomButton(QWidget* child, qreal width, qreal height, std::optional<QColor> color,
                           std::optional<QPen> border, QWidget* parent)
    : QWidget(parent),
      color_(color.value_or(QColor::fromRgba(kDefaultColor))),
      border_(std::move(border)) {
    setFixedSize(qRound(width), qRound(height));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child, 0, Qt::AlignCenter);
}

void CustomButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on the outline, so the box shrinks by half its width to keep the border
    // inside the widget: a border of 2 turns 80 by 40 into 78 by 38.
    const qreal inset = border_ ? border_->widthF() / 2 : 0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal radius = height() / 2.0;
    painter.setPen(border_ ? *border_ : QPen(Qt::NoPen));
    painter.setBrush(color_);
    painter.drawRoundedRect(box, radius, radius);
}
