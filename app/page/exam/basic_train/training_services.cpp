/*
 * Hands ownership of the trainings' services to `InstalledService` and reads them back from it;
 * `installTrainingServices` must run before the first call of `trainingServices`.
 */
#include "page/exam/basic_train/training_services.h"

#include <utility>

#include "framework/installed_service.h"

namespace {

constexpr const char* kTrainingServicesName = "The training services";

}  // namespace

const TrainingServices& installTrainingServices(std::unique_ptr<const TrainingServices> services) {
    InstalledService<const TrainingServices>::install(kTrainingServicesName, std::move(services));
    return trainingServices();
}

const TrainingServices& trainingServices() {
    return InstalledService<const TrainingServices>::get(kTrainingServicesName);
}
