#pragma once

namespace host {

// The system's on-screen keyboard for touch screens.
class TouchKeyboard {
public:
    virtual ~TouchKeyboard() = default;

    // Whether the machine has an integrated or external touch digitizer.
    virtual bool hasTouchDigitizer() const = 0;
    // Shows (or starts) the keyboard and brings it to the front; false when it neither existed
    // nor could be started.
    virtual bool showKeyboard() = 0;
    // Both do nothing when no keyboard window exists.
    virtual void minimiseKeyboard() = 0;
    virtual void closeKeyboard() = 0;
};

}  // namespace host
