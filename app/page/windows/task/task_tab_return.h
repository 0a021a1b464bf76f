#pragma once

#include <functional>

class DelayScheduler;
class QWidget;
struct ShellServices;

// Shows the main window's task tab; throws when there is no main window.
void showMainTaskTab(const ShellServices& services);

// The back action of a result reached from a teacher's task: pops the navigator of `page` down
// to its first page, then 200 ms later runs `showTaskTab`. A failure of either step is logged
// ("返回任务tab失败: ") and leaves one page back instead.
void backToTaskTab(QWidget* page, std::function<void()> showTaskTab, DelayScheduler& delays);
