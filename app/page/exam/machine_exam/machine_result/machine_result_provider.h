#pragma once

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "page/exam/machine_exam/machine_result/machine_result_model.h"

// Fills and publishes the result of one finished mock machine exam for the result pages. Lives
// for the process; its first state is the registered MachineResultModel.
class MachineResultProvider : public StateNotifier<MachineResultModel> {
public:
    explicit MachineResultProvider(MachineResultModel initial);
};

extern const Provider<MachineResultProvider> machineResultProvider;
