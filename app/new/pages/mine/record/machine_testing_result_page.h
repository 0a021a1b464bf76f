#pragma once

#include <memory>

#include "new/pages/mine/record/record_result_request_page.h"

class MachineTestingResultLogic;

// The screen of "/mine/MachineTestingResult": asks for a stored machine-test result named by the
// route's argument and shows nothing of its own. It registers its logic while it exists.
class MachineTestingResultPage : public RecordResultRequestPage {
    Q_OBJECT
public:
    explicit MachineTestingResultPage(QWidget* parent = nullptr);
    ~MachineTestingResultPage() override;

    MachineTestingResultLogic& logic() const { return *logic_; }

private:
    explicit MachineTestingResultPage(std::shared_ptr<MachineTestingResultLogic> logic,
                                      QWidget* parent);

    std::shared_ptr<MachineTestingResultLogic> logic_;
};
