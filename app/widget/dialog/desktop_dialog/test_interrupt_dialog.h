#pragma once

#include <functional>

#include <QString>

// The desktop prompt when a running test is left: "继续考试" and the close control run
// `onContinue`, "退出考试" runs `onLeave`. The dialog is shown under `tag`; the answers do not
// close it themselves.
void showTestInterruptDialog(const QString& tag, std::function<void()> onContinue,
                             std::function<void()> onLeave);
