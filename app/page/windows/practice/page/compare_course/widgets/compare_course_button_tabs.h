#pragma once

#include <QStringList>

class QWidget;
class TabController;

// The button-style tab bar of the compare course screen on `controller` (not owned): a pale
// grey pill holding one button per label, the selected one white with full-strength text, the
// others transparent with faded text. A tap moves the controller.
QWidget* compareCourseButtonTabs(const QStringList& labels, TabController* controller);
