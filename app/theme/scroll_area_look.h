#pragma once

class QAbstractScrollArea;

// Lets the page behind show through `area`, its viewport and the widget it scrolls, and through
// nothing else: a style sheet rule that reached the scroll bars would draw them the style sheet's
// way, with arrow buttons, instead of the application's slim bar.
void makeScrollAreaSeeThrough(QAbstractScrollArea& area);
