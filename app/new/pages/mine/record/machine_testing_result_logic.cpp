/*
 * Fixes the request path and the key of the identifier; the base class does the asking.
 */
#include "new/pages/mine/record/machine_testing_result_logic.h"

MachineTestingResultLogic::MachineTestingResultLogic(
    std::shared_ptr<MachineTestingResultState> state, QVHttpManager& http)
    : RecordResultRequest(QStringLiteral("nuvoPay/scores/getOne.do"), QStringLiteral("id"), http),
      state_(std::move(state)) {}
