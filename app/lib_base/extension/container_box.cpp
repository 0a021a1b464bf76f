/*
 * Lays one child out inside margin and padding and paints the decoration beneath it, inside the
 * margin. The constructor folds both insets into the layout's contents margins, then calls
 * applySize, which turns the size options into widget limits and a size policy. Those options
 * describe the decorated box, so applySize adds the margin before a number reaches the widget, and
 * paintEvent takes it off again through decoratedRect.
 */
#include "lib_base/extension/container_box.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QMargins containerBoxLayoutMargins(const QMarginsF& margin, const QMarginsF& padding) {
    return (margin + padding).toMargins();
}

int containerBoxPixels(qreal logical) {
    // An unlimited side is infinite, which has no int value, so it is cut to Qt's largest widget
    // size before rounding.
    return qRound(std::min<qreal>(logical, QWIDGETSIZE_MAX));
}

}  // namespace

ContainerBox::ContainerBox(QWidget* child, Options options, QWidget* parent)
    : QWidget(parent), child_(child), options_(std::move(options)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(containerBoxLayoutMargins(options_.margin, options_.padding));
    layout->setSpacing(0);
    if (child_) {
        layout->addWidget(child_, 0, options_.alignment.value_or(Qt::Alignment()));
    }
    applySize();
}

QRectF ContainerBox::decoratedRect() const {
    return QRectF(rect()).marginsRemoved(options_.margin);
}

void ContainerBox::applySize() {
    const BoxSizeConstraints limits = options_.constraints.value_or(BoxSizeConstraints{});
    const qreal marginWidth = options_.margin.left() + options_.margin.right();
    const qreal marginHeight = options_.margin.top() + options_.margin.bottom();
    if (options_.constraints) {
        setMinimumSize(containerBoxPixels(limits.minWidth + marginWidth),
                       containerBoxPixels(limits.minHeight + marginHeight));
        setMaximumSize(containerBoxPixels(limits.maxWidth + marginWidth),
                       containerBoxPixels(limits.maxHeight + marginHeight));
    }
    QSizePolicy policy = sizePolicy();
    if (options_.width) {
        if (std::isinf(*options_.width)) {
            policy.setHorizontalPolicy(QSizePolicy::Expanding);
        } else {
            // std::clamp needs minWidth to be no greater than maxWidth. A width of 500 under a
            // maxWidth of 360, with margins of 4 left and right, fixes the widget at 368.
            const qreal width = std::clamp(*options_.width, limits.minWidth, limits.maxWidth);
            setFixedWidth(containerBoxPixels(width + marginWidth));
        }
    }
    if (options_.height) {
        if (std::isinf(*options_.height)) {
            policy.setVerticalPolicy(QSizePolicy::Expanding);
        } else {
            const qreal height = std::clamp(*options_.height, limits.minHeight, limits.maxHeight);
            setFixedHeight(containerBoxPixels(height + marginHeight));
        }
    }
    setSizePolicy(policy);
}

void ContainerBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    options_.decoration.paint(painter, decoratedRect());
}
