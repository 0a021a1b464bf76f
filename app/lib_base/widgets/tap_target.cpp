/*
 * Turns left-button clicks and tap keys into one call, tap(), which emits the signal and then runs
 * the handler. A mouse tap needs both halves: the press sets pressed_, and the release checks it
 * along with the button and position.
 */
#include "lib_base/widgets/tap_target.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "lib_base/click/keyboard_tap.h"

TapTarget::TapTarget(QWidget* child, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), child_(child), onTap_(std::move(onTap)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child_) {
        layout->addWidget(child_);
        // Taps on the child reach this area.
        child_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void TapTarget::tap() {
    emit tapped();
    if (onTap_) {
        onTap_();
    }
}

void TapTarget::focusInEvent(QFocusEvent* event) {
    if (!dropsActivationFocus(*this, *event)) {
        QWidget::focusInEvent(event);
    }
}

void TapTarget::keyPressEvent(QKeyEvent* event) {
    if (!isKeyboardTapKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    tap();
}

void TapTarget::mousePressEvent(QMouseEvent* event) {
    // Pressing another button while the left one is held clears the flag, so the left release that
    // follows does not tap.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TapTarget::mouseReleaseEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    if (pressed_ && event->button() == Qt::LeftButton && inside) {
        // Cleared before the handler runs, so the press is already over if the handler starts an
        // event loop of its own.
        pressed_ = false;
        tap();
        return;
    }
    pressed_ = false;
}
