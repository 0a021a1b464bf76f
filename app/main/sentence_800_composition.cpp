#include "main/sentence_800_composition.h"

#include "page/sentence_800/sentence_learning/sentence_learning_page.h"

void registerSentencePages() {
    // The result page opens a new round of the sentences it shows.
    SentenceLearningPageBuilder::set([](const SentenceLearningArgs& args) -> QWidget* {
        return new SentenceLearningPage(args);
    });
}
