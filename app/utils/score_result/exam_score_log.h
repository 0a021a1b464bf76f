#pragma once

#include <functional>
#include <vector>

#include "entity/score_log.h"

class AppContext;

// Appends to the mock-exam state's log. On a thread where a collector is open the entry goes to
// the collector; otherwise, off the main thread, with no context or with no log installed in
// it, it is dropped.
void addMachineExamScoreLog(ScoreLog entry);
// Appends entries collected elsewhere, in order, on the main thread.
void addMachineExamScoreLogs(std::vector<ScoreLog> entries);

// Where the context's entries go outside a collector: the mock-exam state, which installs it
// above the scoring code. Called on the main thread only; throwing drops the entry.
void installMachineExamScoreLog(AppContext& context, std::function<void(ScoreLog)> append);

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
