#pragma once

class QWidget;

// Tab and Shift+Tab while a dialog is open: the focus goes round the dialog's own tab stops, in
// the window's focus order, and never reaches the page behind it; from outside the dialog it
// enters at the first stop (the last for Shift+Tab). A dialog without a stop keeps the focus
// where it is. Always consumes the key.
bool moveTabFocusWithin(QWidget* dialog, bool forward);
