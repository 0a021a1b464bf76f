#include "common/provider/practice_provider.h"

const Provider<PracticeProvider> practiceProvider{
    [](ProviderContainer&) { return std::make_unique<PracticeProvider>(); }};
