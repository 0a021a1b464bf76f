#include "common/provider/practice_provider.h"

const Provider<PracticeProvider> practiceProvider{
    [](ProviderContainer&) { return std::make_unique<PracticeProvider>(); }};

void PracticeProvider::clear() {
    PracticeModel next = state();
    next.trainData = TrainData{};
    next.isNeedContinueLastTrain = false;
    setState(std::move(next));
}
