#include "page/exam/normal_exam/normal_exam_result_provider.h"

#include "page/exam/wrong_word_retest/wrong_word_collect_reload.h"

const Provider<NormalExamResultProvider> normalExamResultProvider{
    [](ProviderContainer&) { return std::make_unique<NormalExamResultProvider>(); }};

QCoro::Task<void> NormalExamResultProvider::refreshWrongWord() {
    std::optional<WrongWord> row = reloadResultWrongWord(state().hasWrongWord, state().wrongWord);
    if (row) {
        NormalExamResultModel refreshed = state();
        refreshed.wrongWord = std::move(row);
        setState(std::move(refreshed));
    }
    co_return;
}
