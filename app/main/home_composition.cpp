#include "main/home_composition.h"

#include "page/home/frequent_wrong_word/frequent_word_page.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/home/home_provider.h"

void registerHomePages() {
    // The frequent and collected words, from the mock-exam records and the training result.
    registerFrequentWordPage();
    // The frequent-word store the trainings, the exams and the word controls update.
    frequentWordStoreSource().store = []() -> FrequentWordStore& {
        return globalProvider().readNotifier(frequentWordProvider);
    };
    // The dashboard figures the exam and practice tabs show and the finished tests refresh.
    homeStoreSource().store = []() -> HomeStore& {
        return globalProvider().readNotifier(homeProvider);
    };
}
