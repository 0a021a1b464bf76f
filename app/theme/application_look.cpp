/*
 * Changes only the families of the current font, then wraps the current style, by name, in one
 * QApplication owns.
 */
#include "theme/application_look.h"

#include <QApplication>
#include <QFont>
#include <QStyle>

#include "config/font_config.h"
#include "theme/slim_scroll_bar_style.h"

void installApplicationLook() {
    QFont font = QApplication::font();
    font.setFamilies(font_config::families());
    QApplication::setFont(font);
    QApplication::setStyle(new SlimScrollBarStyle(QApplication::style()->name()));
}
