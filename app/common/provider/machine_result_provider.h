#pragma once

#include <optional>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/ai_paper.h"

// The mock-exam result page's state, as far as the teacher demonstration reads it.
struct MachineResultModel {
    std::optional<AiPaper> aiPaper;
};

class MachineResultProvider : public StateNotifier<MachineResultModel> {
public:
    MachineResultProvider() : StateNotifier(MachineResultModel{}) {}
};

extern const Provider<MachineResultProvider> machineResultProvider;
