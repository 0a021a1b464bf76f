#include "platform/title_bar_theme.h"

#include <QGuiApplication>
#include <QPalette>

namespace host::platform {

std::optional<bool> PaletteTitleBarTheme::appsUseLightTheme() const {
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() >
           palette.color(QPalette::WindowText).lightness();
}

void PaletteTitleBarTheme::setDarkTitleBar(QWidget& /*window*/, bool /*dark*/) {}

}  // namespace host::platform
