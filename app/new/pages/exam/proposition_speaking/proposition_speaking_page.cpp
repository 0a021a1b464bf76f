/*
 * Puts the controller in the registry on construction and, on destruction, closes it before taking
 * out the same instance; the page itself builds a blank widget.
 */
#include "new/pages/exam/proposition_speaking/proposition_speaking_page.h"

#include "framework/controller_registry.h"

PropositionSpeakingPage::PropositionSpeakingPage(QWidget* parent)
    : BasePage(parent),
      logic_(
          ControllerRegistry::instance().putOwned(std::make_shared<PropositionSpeakingLogic>())) {}

PropositionSpeakingPage::~PropositionSpeakingPage() {
    logic_->close();
    ControllerRegistry::instance().removeOwned(logic_);
}

QWidget* PropositionSpeakingPage::onBuild() {
    return new QWidget;
}
