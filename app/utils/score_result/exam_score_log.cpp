/*
 * Routes each mock-exam log entry to the collector open on the calling thread or else to the
 * append function held in the application context. Entries taken from a collector can be replayed
 * through addMachineExamScoreLogs, which uses the same routing.
 */
#include "utils/score_result/exam_score_log.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/app_context.h"
#include "utils/app_thread.h"

namespace {

// The collector open on this thread; each thread has its own, so a worker never reaches
// the main thread's state.
thread_local MachineExamScoreLogCollector* openMachineExamCollector = nullptr;

struct MachineExamScoreLogTarget {
    std::function<void(ScoreLog)> append;
};

}  // namespace

void installMachineExamScoreLog(AppContext& context, std::function<void(ScoreLog)> append) {
    context.state<MachineExamScoreLogTarget>().append = std::move(append);
}

void addMachineExamScoreLog(ScoreLog entry) {
    if (openMachineExamCollector) {
        openMachineExamCollector->entries_.push_back(std::move(entry));
        return;
    }
    // isInstalled() is asked before current() is used, and the thread check keeps other threads
    // away from the context's state.
    if (!AppContext::isInstalled() || !runsOnAppThread()) {
        return;
    }
    const auto& append = AppContext::current().state<MachineExamScoreLogTarget>().append;
    if (!append) {
        return;
    }
    try {
        append(std::move(entry));
    } catch (const std::exception&) {
        // The scoring goes on without the mock-exam log.
    }
}

void addMachineExamScoreLogs(std::vector<ScoreLog> entries) {
    for (ScoreLog& entry : entries) {
        addMachineExamScoreLog(std::move(entry));
    }
}

MachineExamScoreLogCollector::MachineExamScoreLogCollector() {
    if (openMachineExamCollector) {
        // A constructor that throws runs no destructor, so the collector already open stays
        // registered.
        throw std::logic_error("a mock-exam log collector is already open on this thread");
    }
    openMachineExamCollector = this;
}

MachineExamScoreLogCollector::~MachineExamScoreLogCollector() {
    // Entries not fetched with take() before this point are lost.
    openMachineExamCollector = nullptr;
}

std::vector<ScoreLog> MachineExamScoreLogCollector::take() {
    return std::exchange(entries_, {});
}
