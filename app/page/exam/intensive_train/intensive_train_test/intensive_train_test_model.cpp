/*
 * Builds the run's state, derives changed copies of it and looks up the current word. The paper
 * made at construction is the one part that depends on a login.
 */
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_model.h"

#include <algorithm>
#include <utility>

std::shared_ptr<TrainAiPaper> newIntensiveTrainPaper() {
    // A missing login is turned into null here, so a state can be constructed before anyone has
    // logged in.
    try {
        return std::make_shared<TrainAiPaper>();
    } catch (const NoLoggedInUserError&) {
        return nullptr;
    }
}

IntensiveTrainTestModel::IntensiveTrainTestModel() : trainAiPaper(newIntensiveTrainPaper()) {}

IntensiveTrainTestModel IntensiveTrainTestModel::copyWith(
    IntensiveTrainTestModelChanges changes) const {
    IntensiveTrainTestModel copy = *this;
    // Only an absent value keeps the old one; an empty string or list that is present overwrites
    // it.
    if (changes.training) {
        copy.training = *changes.training;
    }
    if (changes.currentTrainStatus) {
        copy.currentTrainStatus = *changes.currentTrainStatus;
    }
    if (changes.playMyAudio) {
        copy.playMyAudio = *changes.playMyAudio;
    }
    if (changes.dyeList) {
        copy.dyeList = std::move(*changes.dyeList);
    }
    if (changes.myAudioUrl) {
        copy.myAudioUrl = std::move(*changes.myAudioUrl);
    }
    if (changes.trainErrorMessage) {
        copy.trainErrorMessage = std::move(*changes.trainErrorMessage);
    }
    return copy;
}

TestWord IntensiveTrainTestModel::currentWord() const {
    if (!wordsList || wordsList->empty()) {
        return TestWord();
    }
    // With 5 words, index 5 gives the last word and -1 the first, so the lookup stays inside the
    // vector.
    const int last = static_cast<int>(wordsList->size()) - 1;
    return (*wordsList)[static_cast<size_t>(std::clamp(currentWordIndex, 0, last))];
}
