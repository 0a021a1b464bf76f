#include "new/pages/mine/record/regular_training_result_page.h"

#include "framework/controller_registry.h"
#include "new/pages/mine/record/regular_training_result_logic.h"

RegularTrainingResultPage::RegularTrainingResultPage(QWidget* parent)
    : RegularTrainingResultPage(
          ControllerRegistry::instance().putOwned(std::make_shared<RegularTrainingResultLogic>(
              std::make_shared<RegularTrainingResultState>())),
          parent) {}

RegularTrainingResultPage::RegularTrainingResultPage(
    std::shared_ptr<RegularTrainingResultLogic> logic, QWidget* parent)
    : RecordResultRequestPage(logic, parent), logic_(std::move(logic)) {}

RegularTrainingResultPage::~RegularTrainingResultPage() {
    ControllerRegistry::instance().removeOwned(logic_);
}
