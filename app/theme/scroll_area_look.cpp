/*
 * Sets a style sheet that clears the backgrounds, replacing any sheet the area had.
 */
#include "theme/scroll_area_look.h"

#include <QAbstractScrollArea>

void makeScrollAreaSeeThrough(QAbstractScrollArea& area) {
    area.setStyleSheet(QStringLiteral(
        "QAbstractScrollArea, #qt_scrollarea_viewport, #qt_scrollarea_viewport > QWidget "
        "{ background: transparent; }"));
}
