#pragma once

#include <memory>
#include <vector>

#include <QCoroTask>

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
    // The stored words in the frequent-wrong-word list (wrongExtent above 0).
    std::vector<TestWord> testWords;
    // The share, 0 to 1, of each of the five sound groups among the frequent wrong words.
    double flatTongueRatio = 0.0;
    double noseWordsRatio = 0.0;
    double nlhfWordsRatio = 0.0;
    double jqxWordsRatio = 0.0;
    double otherWordsRatio = 0.0;
    // The stored words in the list or counting wrong readings towards it. The records are
    // shared: the wrong-word updates change them in place, in every copy of the state.
    std::vector<std::shared_ptr<TestWord>> wrongWarnWords;
    // The stored words the learner collected.
    std::vector<TestWord> collectAll;
    // The lists were read from the word store at least once.
    bool isDataLoaded = false;
};

class FrequentWordProvider : public StateNotifier<FrequentWordModel> {
public:
    FrequentWordProvider() : StateNotifier(FrequentWordModel{}) {}
    using StateNotifier::StateNotifier;

    // Writes the words' numbers to the word store, then reads the three stored lists again.
    // A failing store passes its error on and leaves the lists as they were.
    QCoro::Task<void> updateTrainWords(std::vector<TestWord> words);
    // Marks the local word list changed and not uploaded, in memory and in the user's
    // preference "desktopFrequentWordSyncPending_<id>".
    QCoro::Task<void> markLocalTrainWordsChanged();
    bool localTrainWordsChanged() const { return localChanged_; }
    // Uploads the local word list once the remote one is loaded; until then only logs.
    QCoro::Task<void> uploadLocalTrainWordsToOnline(bool markLocalChange = true);
    // Reads the frequent-wrong-word, warning and collected lists from the word store.
    void refreshTrainWords();
    // At logout: publishes a fresh model.
    void clear();

private:
    bool localChanged_ = false;
};

extern const Provider<FrequentWordProvider> frequentWordProvider;
