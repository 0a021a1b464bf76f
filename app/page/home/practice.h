#pragma once

struct TrainTypeModelEntity;

// The practice tab's helpers that the training pages use.
class Practice {
public:
    // Remembers the card's single-training choice (its items and its combination) for the
    // next single training.
    static void saveLastSingleTrainRecord(const TrainTypeModelEntity& card);
};
