#include "lib_base/click/keyboard_tap.h"

#include <QKeyEvent>

bool isKeyboardTapKey(const QKeyEvent& event) {
    // A held key taps once.
    if (event.isAutoRepeat() || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    const int key = event.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}
