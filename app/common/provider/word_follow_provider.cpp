/*
 * Defines the global provider, which creates the notifier with its panel closed.
 */
#include "common/provider/word_follow_provider.h"

#include <memory>

const Provider<WordFollowProvider> wordFollowProvider{
    [](ProviderContainer&) { return std::make_unique<WordFollowProvider>(); }};
