/*
 * Declares the state, notifier and provider through which the learner's machine-exam records are
 * shared.
 */
#pragma once

#include <memory>
#include <vector>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/ai_paper.h"

// The learner's machine-exam records, shared by every copy of the state.
struct MachineExamResultRecordModel {
    // Starts as an empty list and not as null, so a fresh state can be read or appended to
    // directly.
    std::shared_ptr<std::vector<AiPaper>> machineResultList =
        std::make_shared<std::vector<AiPaper>>();
};

class MachineExamResultRecordProvider : public StateNotifier<MachineExamResultRecordModel> {
public:
    MachineExamResultRecordProvider() : StateNotifier(MachineExamResultRecordModel{}) {}
};

extern const Provider<MachineExamResultRecordProvider> machineExamResultRecordProvider;
