#pragma once

#include <optional>

#include <QCoroTask>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/wrong_word.h"

// What the compare-course result state holds of the course's wrong-word retest set.
struct CompareCourseResultModel {
    bool hasWrongWord = false;
    std::optional<WrongWord> wrongWord;
};

// The compare-course result state, as far as the wrong-word pages reach it.
class CompareCourseResultProvider : public StateNotifier<CompareCourseResultModel> {
public:
    CompareCourseResultProvider() : StateNotifier(CompareCourseResultModel{}) {}

    // Reads the held set again by its id and publishes a copy holding the row when found.
    QCoro::Task<void> refreshWrongWord();
};

extern const Provider<CompareCourseResultProvider> compareCourseResultProvider;
