#include "common/provider/home_provider.h"

const Provider<HomeProvider> homeProvider{
    [](ProviderContainer&) { return std::make_unique<HomeProvider>(); }};
