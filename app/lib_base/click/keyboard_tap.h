#pragma once

class QKeyEvent;

// Enter, Return or Space, pressed once and without modifiers: the keys that tap a tap control
// holding the keyboard focus, as they press a button.
bool isKeyboardTapKey(const QKeyEvent& event);
