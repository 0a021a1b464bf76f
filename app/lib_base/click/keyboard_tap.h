#pragma once

#include <functional>

class QFocusEvent;
class QKeyEvent;
class QWidget;

// Enter, Return or Space, pressed once and without modifiers: the keys that tap a tap control
// holding the keyboard focus, as they press a button.
bool isKeyboardTapKey(const QKeyEvent& event);

// Qt gives a window's first Tab stop the focus when the window turns active. A tap control
// holds the keyboard only when Tab brought it there, or a stray Enter or Space would tap it:
// this drops such focus and says so.
bool dropsActivationFocus(QWidget& control, const QFocusEvent& event);

// Makes a control drawn by hand, which handles the pointer itself, a Tab stop that Enter or
// Space taps while it holds the focus, as they press a button.
void makeKeyboardTappable(QWidget& control, std::function<void()> tap);
