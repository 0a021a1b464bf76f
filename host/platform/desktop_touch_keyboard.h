#pragma once

#include "keyboard/touch_keyboard.h"

namespace host::platform {

// This desktop's stand-in: touch input is whatever touch screen Qt knows of, and there is no
// touch-keyboard program to show, start or close (nothing is ever started with raised rights).
class DesktopTouchKeyboard : public TouchKeyboard {
public:
    bool hasTouchDigitizer() const override;
    bool showKeyboard() override { return false; }
    void minimiseKeyboard() override {}
    void closeKeyboard() override {}
};

}  // namespace host::platform
