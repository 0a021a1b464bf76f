#pragma once

#include <memory>

#include <QString>

#include "new/pages/mine/record/record_result_request.h"

// The identifier of a stored word-training result.
struct RegularTrainingResultState {
    QString id;
};

// Asks "nuvoPay/zelTest/words/getOne.do" for a stored word-training result with "wid" = its
// identifier.
class RegularTrainingResultLogic : public RecordResultRequest {
    Q_OBJECT
public:
    explicit RegularTrainingResultLogic(std::shared_ptr<RegularTrainingResultState> state,
                                        QVHttpManager& http = HttpManager::instance());

    RegularTrainingResultState& state() const { return *state_; }

protected:
    QString& storedId() override { return state_->id; }

private:
    std::shared_ptr<RegularTrainingResultState> state_;
};
