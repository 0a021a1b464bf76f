#pragma once

#include <optional>

#include <QCoroTask>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/wrong_word.h"

// What the normal-exam result state holds of the exam's wrong-word retest set.
struct NormalExamResultModel {
    bool hasWrongWord = false;
    std::optional<WrongWord> wrongWord;
};

// The normal-exam result state, as far as the wrong-word pages reach it.
class NormalExamResultProvider : public StateNotifier<NormalExamResultModel> {
public:
    NormalExamResultProvider() : StateNotifier(NormalExamResultModel{}) {}

    // Reads the held set again by its id and publishes a copy holding the row when found.
    QCoro::Task<void> refreshWrongWord();
};

extern const Provider<NormalExamResultProvider> normalExamResultProvider;
