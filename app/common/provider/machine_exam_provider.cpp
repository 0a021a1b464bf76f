#include "common/provider/machine_exam_provider.h"

#include <exception>
#include <utility>

#include "framework/app_context.h"
#include "utils/app_thread.h"

const Provider<MachineExamProvider> machineExamProvider{
    [](ProviderContainer&) { return std::make_unique<MachineExamProvider>(MachineExamModel{}); }};

void addMachineExamScoreLog(ScoreLog entry) {
    if (!AppContext::isInstalled() || !runsOnAppThread()) {
        return;
    }
    try {
        globalProvider().read(machineExamProvider).scoreLogs->push_back(std::move(entry));
    } catch (const std::exception&) {
        // The scoring goes on without the mock-exam log.
    }
}
