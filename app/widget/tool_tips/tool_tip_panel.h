#pragma once

class QString;
class QWidget;

// A tool-tip panel: its head (a centred title, or any row) on top and `body` from 40 units
// below the top to `bottomGap` above the bottom.
QWidget* toolTipPanel(QWidget* head, QWidget* body, int bottomGap);
// The centred title of a panel head.
QWidget* toolTipTitle(const QString& title);
