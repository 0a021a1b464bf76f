#pragma once

#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "page/exam/intensive_train/weak_wrongs_word_train/weak_wrongs_word_train_model.h"

// The words of the weak and wrong words page; the state outlives the page, so a new page shows
// the last words until its own are set.
class WeakWrongsWordTrainProvider : public StateNotifier<WeakWrongsWordTrainModel> {
public:
    WeakWrongsWordTrainProvider() : StateNotifier(WeakWrongsWordTrainModel{}) {}

    // The state holds the given lists themselves (the result's marks), not copies.
    void initData(const AiPaper& aiPaper, const DyeWordPinList& weaknessWords,
                  const DyeWordPinList& wrongWords);
};

extern const Provider<WeakWrongsWordTrainProvider> weakWrongsWordTrainProvider;
