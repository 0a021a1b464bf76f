#pragma once

class QWidget;

// The button Enter presses in a dialog or a form: its main action, such as "确定" or "登录".
void markMainAction(QWidget* control);
// The control Esc presses in a dialog: the answer that closes it and changes nothing, such as
// its close icon, "取消" or "继续考试".
void markDismissAction(QWidget* control);
// A dialog's answer that loses something, such as "删除": Enter and Space over such a dialog
// press no button at all; only a click, or the key on a button Tab has reached, answers it.
void markDestructiveAction(QWidget* control);
// Presses the shown main action inside `scope` as a click would; false when none is shown.
bool pressMainAction(QWidget* scope);
// Enter and Space in a dialog: its main action, else its only button; nothing in a dialog that
// holds a destructive action.
bool pressDialogDefault(QWidget* dialog);
// Esc in a dialog: presses its shown dismiss action; false when it has none.
bool pressDismissAction(QWidget* dialog);
// Whether `control` is one of the program's own tap controls, which take Enter and Space
// themselves while they hold the focus.
bool isTapControl(const QWidget* control);
