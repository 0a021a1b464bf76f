#pragma once

#include <QString>

#include "entity/zel_test_duxue_tasks_model.h"

class QWidget;
class TaskSet;

// The parts of a result page's bottom bar that the mock-exam, normal-exam, proposition-speaking
// and training results share.
namespace result_bottom_parts {

// The bar's rounded button, 44 high: filled with the accent colour or outlined in it.
QWidget* roundButton(const QString& label, bool filled);
// `picture` (24 x 24) over "再测一次".
QWidget* testAgainIcon(const QString& picture);
// The teacher's comment as a bottom sheet.
void showTaskComment(TaskSet& tasks, const ZelTestDuxueTasksDataStudentTaskDetailComment& comment);

}  // namespace result_bottom_parts
