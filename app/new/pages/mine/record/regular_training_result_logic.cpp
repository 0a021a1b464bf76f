#include "new/pages/mine/record/regular_training_result_logic.h"

RegularTrainingResultLogic::RegularTrainingResultLogic(
    std::shared_ptr<RegularTrainingResultState> state, QVHttpManager& http)
    : RecordResultRequest(QStringLiteral("nuvoPay/zelTest/words/getOne.do"), QStringLiteral("wid"),
                          http),
      state_(std::move(state)) {}
