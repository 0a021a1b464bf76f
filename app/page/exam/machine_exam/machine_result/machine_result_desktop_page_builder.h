#pragma once

#include "page/exam/machine_exam/machine_test/machine_result_desktop_page.h"

// Builds the desktop result page for the run core and the record lists.
class MachineResultDesktopPageBuilder : public MachineResultDesktopPage {
public:
    QWidget* build(const MachineResultPageArgs& args) override;
    // A single part's result is not among these screens: none, which the navigator refuses
    // and logs.
    QWidget* buildPart(const MachinePartResultArgs& args) override;
};
