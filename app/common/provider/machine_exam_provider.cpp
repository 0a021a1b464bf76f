#include "common/provider/machine_exam_provider.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/app_context.h"
#include "utils/app_thread.h"

const Provider<MachineExamProvider> machineExamProvider{
    [](ProviderContainer&) { return std::make_unique<MachineExamProvider>(MachineExamModel{}); }};

namespace {

// The collector open on this thread; each thread has its own, so a worker never reaches
// the main thread's state.
thread_local MachineExamScoreLogCollector* openMachineExamCollector = nullptr;

}  // namespace

MachineExamScoreLogCollector::MachineExamScoreLogCollector() {
    if (openMachineExamCollector) {
        throw std::logic_error("a mock-exam log collector is already open on this thread");
    }
    openMachineExamCollector = this;
}

MachineExamScoreLogCollector::~MachineExamScoreLogCollector() {
    openMachineExamCollector = nullptr;
}

std::vector<ScoreLog> MachineExamScoreLogCollector::take() {
    return std::exchange(entries_, {});
}

void addMachineExamScoreLog(ScoreLog entry) {
    if (openMachineExamCollector) {
        openMachineExamCollector->entries_.push_back(std::move(entry));
        return;
    }
    if (!AppContext::isInstalled() || !runsOnAppThread()) {
        return;
    }
    try {
        globalProvider().read(machineExamProvider).scoreLogs->push_back(std::move(entry));
    } catch (const std::exception&) {
        // The scoring goes on without the mock-exam log.
    }
}

void addMachineExamScoreLogs(std::vector<ScoreLog> entries) {
    for (ScoreLog& entry : entries) {
        addMachineExamScoreLog(std::move(entry));
    }
}
