/*
 * Flips the intensive training between running and paused; the argument does not affect the flip
 * here.
 */
#include "common/provider/intensive_train_test_provider.h"

void IntensiveTrainTestProvider::changeExamStatus(bool) {
    setState(IntensiveTrainModel{!state().training});
}

const Provider<IntensiveTrainTestProvider> intensiveTrainTestProvider{
    [](ProviderContainer&) { return std::make_unique<IntensiveTrainTestProvider>(); }};
