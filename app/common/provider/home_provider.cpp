/*
 * Defines the provider whose factory makes the home dashboard's notifier.
 */
#include "common/provider/home_provider.h"

void HomeProvider::updateFrequentWordData() {}

const Provider<HomeProvider> homeProvider{
    [](ProviderContainer&) { return std::make_unique<HomeProvider>(); }};
