/*
 * Creates the provider of the weak and wrong words page and sets its state in one step. The new
 * model is complete before setState, so a listener finds lists, paper and loaded flag together.
 */
#include "page/exam/intensive_train/weak_wrongs_word_train/weak_wrongs_word_train_provider.h"

#include <memory>

const Provider<WeakWrongsWordTrainProvider> weakWrongsWordTrainProvider{
    [](ProviderContainer&) { return std::make_unique<WeakWrongsWordTrainProvider>(); }};

void WeakWrongsWordTrainProvider::initData(const AiPaper& aiPaper,
                                           const DyeWordPinList& weaknessWords,
                                           const DyeWordPinList& wrongWords) {
    WeakWrongsWordTrainModel next;
    next.isDataLoaded = true;
    next.weaknessWords = weaknessWords;
    next.wrongWords = wrongWords;
    next.aiPaper = aiPaper;
    setState(std::move(next));
}
