#pragma once

#include <optional>

class QWidget;

namespace host::platform {

// Where the light or dark preference for window title bars comes from, and how it is applied.
class TitleBarTheme {
public:
    virtual ~TitleBarTheme() = default;

    // Whether applications use a light theme; nullopt when the preference cannot be read.
    virtual std::optional<bool> appsUseLightTheme() const = 0;
    virtual void setDarkTitleBar(QWidget& window, bool dark) = 0;
};

// Reads the preference from the application palette. The window manager draws the title bar
// in its own theme and offers no per-window switch, so applying it changes nothing.
class PaletteTitleBarTheme : public TitleBarTheme {
public:
    std::optional<bool> appsUseLightTheme() const override;
    void setDarkTitleBar(QWidget& window, bool dark) override;
};

}  // namespace host::platform
