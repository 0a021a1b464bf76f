#include "page/windows/app_desktop/window_caption.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "lib_base/click/keyboard_tap.h"

namespace {

constexpr int kCaptionButtonWidth = 46;
constexpr int kCaptionIconSide = 16;

}  // namespace

WindowCaptionButton::WindowCaptionButton(Icon icon, WindowButtonColors colors,
                                         std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent), icon_(icon), colors_(std::move(colors)), onPressed_(std::move(onPressed)) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    makeKeyboardTappable(*this, [this] { onPressed_(); });
    setFixedWidth(kCaptionButtonWidth);
    setMinimumHeight(kCaptionIconSide * 2);
}

QColor WindowCaptionButton::iconColor() const {
    if (pressed_) {
        return colors_.iconMouseDown;
    }
    return hovered_ ? colors_.iconMouseOver : colors_.iconNormal;
}

void WindowCaptionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor background = pressed_   ? colors_.mouseDown
                              : hovered_ ? colors_.mouseOver
                                         : QColor(Qt::transparent);
    painter.fillRect(rect(), background);
    const QRectF box(
        QPointF(width() / 2.0 - kCaptionIconSide / 2.0, height() / 2.0 - kCaptionIconSide / 2.0),
        QSizeF(kCaptionIconSide, kCaptionIconSide));
    QPen pen(iconColor(), 1.2);
    painter.setPen(pen);
    const qreal inset = 3;
    if (icon_ == Icon::minimize) {
        const qreal y = box.center().y();
        painter.drawLine(QPointF(box.left() + inset, y), QPointF(box.right() - inset, y));
        return;
    }
    const QRectF cross = box.adjusted(inset, inset, -inset, -inset);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}

void WindowCaptionButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void WindowCaptionButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    pressed_ = false;
    update();
    QWidget::leaveEvent(event);
}

void WindowCaptionButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        update();
    }
}

void WindowCaptionButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    update();
    if (wasPressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        onPressed_();
    }
}

void WindowDragArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressedAt_ = event->globalPosition();
    }
}

void WindowDragArea::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton) ||
        (event->globalPosition() - *pressedAt_).manhattanLength() <
            QApplication::startDragDistance()) {
        return;
    }
    pressedAt_.reset();
    if (QWindow* handle = window()->windowHandle()) {
        handle->startSystemMove();
    }
}

void WindowDragArea::mouseReleaseEvent(QMouseEvent*) {
    pressedAt_.reset();
}

void WindowCaption::minimize(QWidget* widget) {
    widget->window()->showMinimized();
}

void WindowCaption::close(QWidget* widget) {
    widget->window()->close();
}
