#include "lib_base/click/keyboard_tap.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

bool isKeyboardTapKey(const QKeyEvent& event) {
    // A held key taps once.
    if (event.isAutoRepeat() || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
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
