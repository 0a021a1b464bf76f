#pragma once

#include <memory>

#include "lib_base/base/base_getx_controller.h"
#include "new/base/base_page.h"

// The state of the proposition-speaking page: nothing yet.
struct PropositionSpeakingState {};

// The controller of the proposition-speaking page: nothing to do yet.
class PropositionSpeakingLogic : public BaseGetXController {
    Q_OBJECT
public:
    const PropositionSpeakingState& state() const { return state_; }

private:
    PropositionSpeakingState state_;
};

// The screen of "/exam/PropositionSpeaking": an empty page that holds its controller in the
// registry while it lives.
class PropositionSpeakingPage : public BasePage {
    Q_OBJECT
public:
    explicit PropositionSpeakingPage(QWidget* parent = nullptr);
    ~PropositionSpeakingPage() override;

protected:
    QWidget* onBuild() override;

private:
    std::shared_ptr<PropositionSpeakingLogic> logic_;
};
