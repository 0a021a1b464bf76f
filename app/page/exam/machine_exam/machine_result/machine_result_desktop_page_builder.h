#pragma once

#include <memory>

#include "new/base/page_builders/machine_result_desktop_page.h"

struct MockExamServices;

// Builds the desktop result page for the run core and the record lists.
class MachineResultDesktopPageBuilder : public MachineResultDesktopPage {
public:
    explicit MachineResultDesktopPageBuilder(std::shared_ptr<const MockExamServices> services);

    QWidget* build(const MachineResultPageArgs& args) override;
    // A single reading part's result is the normal-exam report; the proposition-speaking part
    // has none yet, which the navigator refuses and logs.
    QWidget* buildPart(const MachinePartResultArgs& args) override;

private:
    std::shared_ptr<const MockExamServices> services_;
};
