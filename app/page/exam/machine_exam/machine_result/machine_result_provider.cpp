#include "page/exam/machine_exam/machine_result/machine_result_provider.h"

#include <utility>

#include "framework/service_locator.h"

const Provider<MachineResultProvider> machineResultProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<MachineResultModel>();
    return std::make_unique<MachineResultProvider>(locator.get<MachineResultModel>());
}};

MachineResultProvider::MachineResultProvider(MachineResultModel initial)
    : StateNotifier<MachineResultModel>(std::move(initial)) {}
