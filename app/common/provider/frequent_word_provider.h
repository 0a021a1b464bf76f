#pragma once

#include <vector>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/test_word.h"

// The frequent wrong words and the collected words, grouped by difficulty and by length.
struct FrequentWordModel {
    std::vector<TestWord> flatTongueWords;
    std::vector<TestWord> noseWords;
    std::vector<TestWord> nlhfWords;
    std::vector<TestWord> jqxWords;
    std::vector<TestWord> otherWords;
    // The sound categories of the other words.
    std::vector<TestWord> velarWords;
    std::vector<TestWord> bilabialWords;
    std::vector<TestWord> apicalWords;
    std::vector<TestWord> zeroInitialWords;
    std::vector<TestWord> singleFinalWords;
    std::vector<TestWord> frontDiphthongWords;
    std::vector<TestWord> middleDiphthongWords;
    std::vector<TestWord> backDiphthongWords;
    std::vector<TestWord> collectWords;  // single-syllable
    std::vector<TestWord> collectTerms;  // multi-syllable
    // The learner's practised words with their scores.
    std::vector<TestWord> testWords;
};

class FrequentWordProvider : public StateNotifier<FrequentWordModel> {
public:
    FrequentWordProvider() : StateNotifier(FrequentWordModel{}) {}
    using StateNotifier::StateNotifier;
};

extern const Provider<FrequentWordProvider> frequentWordProvider;
