#pragma once

class QWidget;

// The button Enter presses in a dialog or a form: its main action, such as "确定" or "登录".
void markMainAction(QWidget* control);
// Presses the shown main action inside `scope` as a click would; false when none is shown.
bool pressMainAction(QWidget* scope);
