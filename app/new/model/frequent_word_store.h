#pragma once

#include <functional>
#include <vector>

#include <QCoroTask>

#include "entity/test_word.h"
#include "framework/state_notifier.h"
#include "new/model/frequent_word_model.h"

// What the screens and controls outside the home screens reach of the frequent-word store. The
// store lives with the home screens; the composition root hands it in.
class FrequentWordStore : public StateNotifier<FrequentWordModel> {
public:
    using StateNotifier::StateNotifier;

    // Publishes a fresh model and starts the load again; returns at once.
    virtual void initData() = 0;
    // Reads the bank, classifies the words and publishes the lists. Errors reach the caller.
    virtual QCoro::Task<void> refreshTrainWords() = 0;
    // Stores the words' states in the bank and publishes them again; with `updateOnlineDate` it
    // marks the bank changed first and starts an upload after.
    virtual QCoro::Task<void> updateTrainWords(std::vector<TestWord> words,
                                               bool updateOnlineDate = true) = 0;
    // Marks the bank as holding changes the word score file lacks.
    virtual QCoro::Task<void> markLocalTrainWordsChanged() = 0;
    // The single-flight upload of the bank to the word score file. Never throws.
    virtual QCoro::Task<void> uploadLocalTrainWordsToOnline(bool markLocalChange = true) = 0;
};

// How the running application finds its store; empty until the composition root fills it.
struct FrequentWordStoreSource {
    std::function<FrequentWordStore&()> store;
};

FrequentWordStoreSource& frequentWordStoreSource();
// The running application's store. Throws std::logic_error while none is handed in.
FrequentWordStore& frequentWordStore();
