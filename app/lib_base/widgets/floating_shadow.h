#pragma once

class QPainter;
class QRect;
class QWidget;

// Paints the shadows of a decorated box that floats over a page (a menu, a popup) at WHERE on
// the widget below it: a box's own paint stays inside its rectangle, so the shadow around it
// must come from underneath. Paints nothing for another widget or a box without shadows.
void paintFloatingShadow(QPainter& painter, const QWidget& box, const QRect& where);
