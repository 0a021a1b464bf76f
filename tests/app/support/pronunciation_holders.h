#pragma once

#include "framework/global_providers.h"
#include "page/exam/pronunciation_table/pronunciation_table_provider.h"
#include "page/exam/pronunciation_table/pronunciation_train_provider.h"

// The pronunciation training's holder in the process's provider container.
inline PronunciationTrainProvider& pronunciationTrainer() {
    return globalProvider().readNotifier(pronunciationTrainProvider);
}

// The pronunciation table's model in the process's provider container.
inline const PronunciationTableModel& pronunciationTableModel() {
    return globalProvider().read(pronunciationTableProvider);
}
