#pragma once

class QLayout;

// How many widgets `layout` holds directly, its spacings and stretches left out; 0 without one.
int layoutWidgetCount(const QLayout* layout);

// Empties `layout`. Its widgets are hidden now and deleted once control is back in the event
// loop, since a tap inside one of them may be what empties it.
void clearLayoutLater(QLayout* layout);
