#pragma once

#include <memory>
#include <vector>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "new/model/score_log.h"

// The mock-exam state, as far as the scoring code reads it.
struct MachineExamModel {
    // The calculation log of the running test: empty when the state is made, shared by every
    // copy of the state and written in place, emptied when a test starts.
    std::shared_ptr<std::vector<ScoreLog>> scoreLogs = std::make_shared<std::vector<ScoreLog>>();
};

class MachineExamProvider : public StateNotifier<MachineExamModel> {
public:
    using StateNotifier::StateNotifier;
};

extern const Provider<MachineExamProvider> machineExamProvider;

// Appends to the mock-exam state's log. Off the main thread, or while the state cannot be
// read (no context or no provider container), the entry is dropped.
void addMachineExamScoreLog(ScoreLog entry);
