/*
 * Defines the provider whose factory makes the mock-exam result notifier.
 */
#include "common/provider/machine_result_provider.h"

#include <memory>

const Provider<MachineResultProvider> machineResultProvider{
    [](ProviderContainer&) { return std::make_unique<MachineResultProvider>(); }};
