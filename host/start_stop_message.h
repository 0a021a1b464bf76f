#pragma once

#include <QString>

namespace host {

// Tells the learner that the program cannot start and why, in a window of its own, and returns
// once it is closed; the details hold the reason.
void ShowStartStopMessage(const QString& message, const QString& details);

}  // namespace host
