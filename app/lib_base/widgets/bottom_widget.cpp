/*
 * Stacks an optional line and a child in a column and keeps that column pinned to the bottom of
 * the parent. The constructor installs an event filter on the parent, and the filter calls pin
 * again whenever the parent's size or layout may have changed.
 */
#include "lib_base/widgets/bottom_widget.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "config/size_extension.h"

namespace {

constexpr qreal kBottomWidgetDefaultBottom = -2.0;
constexpr qreal kBottomWidgetInnerBottom = 2;
constexpr qreal kBottomWidgetBorderHeight = 0.5;
constexpr QRgb kBottomWidgetBorderColor = 0xFFE1E4E6;

}  // namespace

BottomWidget::BottomWidget(QWidget* child, BottomWidgetOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, qRound(SizeExtension::setWidth(kBottomWidgetInnerBottom)));
    column->setSpacing(0);
    auto* border = new QWidget;
    if (options_.isShowTopBorder) {
        // A scaled height below half a pixel would round to 0 and hide the line, so it is at least
        // 1.
        border->setFixedHeight(
            std::max(1, qRound(SizeExtension::setWidth(kBottomWidgetBorderHeight))));
        // Without this a plain child widget does not paint its palette's Window colour, and the
        // line would not show.
        border->setAutoFillBackground(true);
        QPalette palette = border->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(kBottomWidgetBorderColor));
        border->setPalette(palette);
    } else {
        border->setFixedHeight(0);
    }
    column->addWidget(border);
    if (child) {
        column->addWidget(child);
    }
    if (parent) {
        parent->installEventFilter(this);
    }
    pin();
}

qreal BottomWidget::bottomOffset() const {
    return options_.bottom.value_or(kBottomWidgetDefaultBottom);
}

void BottomWidget::pin() {
    QWidget* owner = parentWidget();
    if (!owner) {
        return;
    }
    const int height = sizeHint().height();
    // In a parent 800 high, a bar 60 high with an offset of -2 gets its top at 800 + 2 - 60 = 742,
    // so its bottom edge lies at 802.
    const int top = qRound(owner->height() - bottomOffset() - height);
    setGeometry(0, top, owner->width(), height);
    raise();
}

bool BottomWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        pin();
    }
    // The event is only observed: the base class answers false, so the parent still handles it.
    return QWidget::eventFilter(watched, event);
}

void BottomWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), options_.color.value_or(Qt::white));
}

BottomWidget* bottomWidget(QWidget* child, QWidget* parent, BottomWidgetOptions options) {
    return new BottomWidget(child, std::move(options), parent);
}
