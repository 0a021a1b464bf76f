/*
 * Creates the logic of the page, registers it and takes it out of the registry again. The public
 * constructor hands the registered logic to the private one, so that the base page and this class
 * hold the same object.
 */
#include "new/pages/mine/record/machine_testing_result_page.h"

#include "framework/controller_registry.h"
#include "new/pages/mine/record/machine_testing_result_logic.h"

MachineTestingResultPage::MachineTestingResultPage(QWidget* parent)
    : MachineTestingResultPage(
          ControllerRegistry::instance().putOwned(std::make_shared<MachineTestingResultLogic>(
              std::make_shared<MachineTestingResultState>())),
          parent) {}

MachineTestingResultPage::MachineTestingResultPage(std::shared_ptr<MachineTestingResultLogic> logic,
                                                   QWidget* parent)
    : RecordResultRequestPage(logic, parent), logic_(std::move(logic)) {}

// This body runs before the base destructor, so the logic leaves the registry first and is closed
// afterwards through the base page's own pointer.
MachineTestingResultPage::~MachineTestingResultPage() {
    ControllerRegistry::instance().removeOwned(logic_);
}
