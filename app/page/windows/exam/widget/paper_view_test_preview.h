#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The "测试预览" dialog of the paper view: the twelve steps of the real exam, four a row.
namespace PaperViewTestPreview {

inline const QString kTitle = QStringLiteral("Oravin普通话考试流程");

// The captions of the steps, in exam order.
const QStringList& captions();
// The white panel with the grid of steps.
QWidget* content();
// Opens the dialog; a tap on the mask closes it.
void show();

}  // namespace PaperViewTestPreview
