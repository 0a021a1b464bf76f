#pragma once

#include <memory>

#include <QString>

#include "new/pages/mine/record/record_result_request.h"

// The identifier of a stored machine-test result.
struct MachineTestingResultState {
    QString id;
};

// Asks "nuvoPay/scores/getOne.do" for a stored machine-test result with "id" = its identifier.
class MachineTestingResultLogic : public RecordResultRequest {
    Q_OBJECT
public:
    explicit MachineTestingResultLogic(std::shared_ptr<MachineTestingResultState> state,
                                       QVHttpManager& http = HttpManager::instance());

    MachineTestingResultState& state() const { return *state_; }

protected:
    QString& storedId() override { return state_->id; }

private:
    std::shared_ptr<MachineTestingResultState> state_;
};
