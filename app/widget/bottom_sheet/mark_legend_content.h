#pragma once

class QWidget;

// The legend of the reading marks: one entry for each mark a passage can show, and "知道了",
// which closes the dialog tagged "mark_explain".
QWidget* specificationSheetContent();
