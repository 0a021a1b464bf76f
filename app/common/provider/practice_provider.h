#pragma once

#include <optional>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/train_data.h"
#include "entity/train_data_with_score.h"

// The practice tab's state: the learner's training totals and their score per sub-type, each
// absent until it is loaded, and whether an unfinished training can be continued.
struct PracticeModel {
    std::optional<TrainData> trainData;
    std::optional<TrainDataWithScore> trainDataWithScore;
    bool isNeedContinueLastTrain = false;
};

class PracticeProvider : public StateNotifier<PracticeModel> {
public:
    PracticeProvider() : StateNotifier(PracticeModel{}) {}

    // At logout: the training totals back to a new record and no training to continue.
    void clear();
};

extern const Provider<PracticeProvider> practiceProvider;
