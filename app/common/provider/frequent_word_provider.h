#pragma once

#include <vector>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/test_word.h"

// The learner's practised words with their scores.
struct FrequentWordModel {
    std::vector<TestWord> testWords;
};

class FrequentWordProvider : public StateNotifier<FrequentWordModel> {
public:
    FrequentWordProvider() : StateNotifier(FrequentWordModel{}) {}
};

extern const Provider<FrequentWordProvider> frequentWordProvider;
