/*
 * Defines the provider whose factory makes the machine-exam records' notifier.
 */
#include "common/provider/machine_exam_result_record_provider.h"

const Provider<MachineExamResultRecordProvider> machineExamResultRecordProvider{
    [](ProviderContainer&) { return std::make_unique<MachineExamResultRecordProvider>(); }};
