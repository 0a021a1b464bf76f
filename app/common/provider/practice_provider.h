#pragma once

#include <optional>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/train_data_with_score.h"

// The practice tab's state: the learner's training totals with a score per sub-type, absent
// until they are loaded.
struct PracticeModel {
    std::optional<TrainDataWithScore> trainDataWithScore;
};

class PracticeProvider : public StateNotifier<PracticeModel> {
public:
    PracticeProvider() : StateNotifier(PracticeModel{}) {}
};

extern const Provider<PracticeProvider> practiceProvider;
