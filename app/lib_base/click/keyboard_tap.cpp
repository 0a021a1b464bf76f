/*
 * Gives a control the keyboard behaviour of a button. An event filter on the control swallows
 * focus that came from window activation and turns a plain Enter, Return or Space press into a
 * tap. The key and focus rules are free functions, so TouchRipple applies the same ones from its
 * own event handlers.
 */
#include "lib_base/click/keyboard_tap.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Lives as the control's child and watches only the control.
class KeyboardTapFilter : public QObject {
public:
    KeyboardTapFilter(QWidget& control, std::function<void()> tap)
        : QObject(&control), control_(control), tap_(std::move(tap)) {
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &control_) {
            return false;
        }
        if (event->type() == QEvent::FocusIn) {
            return dropsActivationFocus(control_, *static_cast<QFocusEvent*>(event));
        }
        if (event->type() == QEvent::KeyPress &&
            isKeyboardTapKey(*static_cast<QKeyEvent*>(event))) {
            tap_();
            return true;
        }
        return false;
    }

private:
    QWidget& control_;
    std::function<void()> tap_;
};

}  // namespace

bool isKeyboardTapKey(const QKeyEvent& event) {
    // A held key taps once.
    if (event.isAutoRepeat() || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        // Ctrl+Space is refused, while Enter on the number pad, which carries KeypadModifier,
        // still counts.
        return false;
    }
    const int key = event.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

bool dropsActivationFocus(QWidget& control, const QFocusEvent& event) {
    if (event.reason() != Qt::ActiveWindowFocusReason) {
        return false;
    }
    control.clearFocus();
    return true;
}

void makeKeyboardTappable(QWidget& control, std::function<void()> tap) {
    control.setFocusPolicy(Qt::TabFocus);
    // The control owns the filter as its QObject parent, so the filter needs no delete.
    new KeyboardTapFilter(control, std::move(tap));
}
