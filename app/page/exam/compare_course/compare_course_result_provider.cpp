#include "page/exam/compare_course/compare_course_result_provider.h"

#include "page/exam/wrong_word_retest/wrong_word_collect_reload.h"

const Provider<CompareCourseResultProvider> compareCourseResultProvider{
    [](ProviderContainer&) { return std::make_unique<CompareCourseResultProvider>(); }};

QCoro::Task<void> CompareCourseResultProvider::refreshWrongWord() {
    std::optional<WrongWord> row = reloadResultWrongWord(state().hasWrongWord, state().wrongWord);
    if (row) {
        CompareCourseResultModel refreshed = state();
        refreshed.wrongWord = std::move(row);
        setState(std::move(refreshed));
    }
    co_return;
}
