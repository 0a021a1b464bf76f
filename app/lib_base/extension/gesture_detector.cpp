/*
 * Follows one left-button press from start to release and reports it as a tap, as the end of a
 * vertical drag, or as nothing. The press handler resets the state, moves can only raise the flags
 * moved_ and dragging_, and the release reads them, clears them and calls at most one handler.
 * InkWell adds a painted surface that reads the same state through isPressed.
 */
#include "lib_base/extension/gesture_detector.h"

#include <QApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

GestureDetector::GestureDetector(QWidget* child, std::function<void()> onTap,
                                 std::function<void()> onVerticalDragEnd, QWidget* parent)
    : QWidget(parent),
      child_(child),
      onTap_(std::move(onTap)),
      onVerticalDragEnd_(std::move(onVerticalDragEnd)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child_) {
        layout->addWidget(child_);
    }
}

void GestureDetector::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    moved_ = false;
    dragging_ = false;
    pressOrigin_ = event->position();
    update();
    event->accept();
}

void GestureDetector::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const int slop = QApplication::startDragDistance();
    const QPointF offset = event->position() - pressOrigin_;
    // The flag stays up for the rest of the press, so moving back to the start does not make it a
    // tap again.
    if (!moved_ && QLineF(QPointF(), offset).length() > slop) {
        moved_ = true;
        update();
    }
    // Only the vertical part counts here. With a slop of 10, an offset of (8, 8) is about 11.3
    // long and ends the tap, but its 8 downwards is no drag yet.
    if (onVerticalDragEnd_ && std::abs(offset.y()) > slop) {
        dragging_ = true;
    }
}

void GestureDetector::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool tap = !moved_ && rect().contains(event->position().toPoint());
    // The state is read and reset before a handler runs, since no member may be touched once a
    // handler has deleted this view.
    const bool dragEnd = dragging_;
    pressed_ = false;
    moved_ = false;
    dragging_ = false;
    update();
    // Copies: a handler may delete this view.
    if (dragEnd) {
        const std::function<void()> handler = onVerticalDragEnd_;
        handler();
    } else if (tap && onTap_) {
        const std::function<void()> handler = onTap_;
        handler();
    }
}

InkWell::InkWell(QWidget* child, QColor color, BorderRadius shape, std::function<void()> onTap,
                 QWidget* parent)
    : GestureDetector(child, std::move(onTap), {}, parent), color_(color), shape_(shape) {
    setCursor(Qt::PointingHandCursor);
}

void InkWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    BoxDecoration surface;
    surface.color = color_;
    surface.borderRadius = shape_;
    surface.paint(painter, QRectF(rect()));
    if (isPressed()) {
        surface.color = QColor::fromRgba(kHighlightColor);
        surface.paint(painter, QRectF(rect()));
    }
}
