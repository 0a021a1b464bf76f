#include "common/provider/machine_exam_provider.h"

#include <exception>
#include <utility>

#include <QCoreApplication>
#include <QThread>

#include "framework/app_context.h"

const Provider<MachineExamProvider> machineExamProvider{
    [](ProviderContainer&) { return std::make_unique<MachineExamProvider>(MachineExamModel{}); }};

void addMachineExamScoreLog(ScoreLog entry) {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!AppContext::isInstalled() || (app && QThread::currentThread() != app->thread())) {
        return;
    }
    try {
        globalProvider().read(machineExamProvider).scoreLogs->push_back(std::move(entry));
    } catch (const std::exception&) {
        // The scoring goes on without the mock-exam log.
    }
}
