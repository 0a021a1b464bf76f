#pragma once

#include <QString>

namespace host {

// Tells the learner that the program cannot start, in a window of its own titled "无法启动"
// whose 退出 ends it, and returns once it is closed. The reasons belong in the log.
void ShowStartStopMessage(const QString& message);

}  // namespace host
