#pragma once

#include <functional>

#include <QString>

#include "page/exam/machine_exam/machine_test/machine_test_shell.h"

class QWidget;

// The card of one of the four card dialogs of a mock test (all but the speech error, which is
// the desktop speech-error box): its title, text and the two buttons wired to the actions.
QWidget* buildMachineTestDialog(MachineTestDialog dialog, std::function<void()> onNegative,
                                std::function<void()> onPositive);

// The tag the dialog is shown under; empty for the untagged ones.
QString machineTestDialogTag(MachineTestDialog dialog);
