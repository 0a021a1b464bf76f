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

// Appends to the mock-exam state's log. On a thread where a collector is open the entry goes to
// the collector; otherwise, off the main thread or while the state cannot be read (no context
// or no provider container), it is dropped.
void addMachineExamScoreLog(ScoreLog entry);
// Appends entries collected elsewhere, in order, on the main thread.
void addMachineExamScoreLogs(std::vector<ScoreLog> entries);

// Gathers the mock-exam log entries of a run on a worker thread while it is open, so that they
// travel back with the run's result instead of reaching the main thread's state. One per thread
// at a time.
class MachineExamScoreLogCollector {
public:
    MachineExamScoreLogCollector();
    ~MachineExamScoreLogCollector();
    MachineExamScoreLogCollector(const MachineExamScoreLogCollector&) = delete;
    MachineExamScoreLogCollector& operator=(const MachineExamScoreLogCollector&) = delete;

    // The entries so far; the collector starts empty again.
    std::vector<ScoreLog> take();

private:
    friend void addMachineExamScoreLog(ScoreLog entry);
    std::vector<ScoreLog> entries_;
};
