#pragma once

#include <functional>

#include "database/train_types.h"

// The training set-up sheet's opener, installed by the sheet; until then a call is only logged.
using TrainBottomSheetOpener = std::function<void(TrainType type, bool enterFromRecords)>;

void setShowTrainBottomSheet(TrainBottomSheetOpener opener);
// Opens the mobile set-up sheet of a basic or intensive training.
void showTrainBottomSheet(TrainType type, bool enterFromRecords = false);
