/*
 * Defines the provider whose store starts with an empty model.
 */
#include "page/home/frequent_word_provider.h"

const Provider<FrequentWordProvider> frequentWordProvider{
    [](ProviderContainer&) { return std::make_unique<FrequentWordProvider>(FrequentWordModel{}); }};
