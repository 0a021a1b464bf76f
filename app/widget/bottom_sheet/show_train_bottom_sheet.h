#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "database/train_types.h"
#include "entity/test_word.h"
#include "entity/train_type_model_entity.h"

// What the mobile training set-up sheet is opened with besides the training kind.
struct TrainBottomSheetOptions {
    BasicTrainType basicTrainType = BasicTrainType::all;
    // Opened from the training records: the row of training types shows.
    bool enterFromRecords = false;
    IntensiveTrainType intensiveTrainType = IntensiveTrainType::frequent;
    // A ready word list of an intensive training; empty for none.
    std::vector<TestWord> intensiveTrainWords;
    // The training-type card the sheet was opened from.
    std::optional<TrainTypeModelEntity> trainTypeModelEntity;
};

// Opens the mobile set-up sheet of a basic or intensive training; the controls' services hold
// the one the composition made (tests may put their own in its place). A type of its own, so
// that the services can name it without the sheet's header.
struct TrainBottomSheetOpener
    : std::function<void(TrainType type, const TrainBottomSheetOptions& options)> {
    using function::function;
};
