#pragma once

#include <cstdint>
#include <optional>

#include "database/train_types.h"
#include "entity/train_type_model_entity.h"
#include "lib_base/route/registered_page_builder.h"

// What the desktop test page of a basic-training run is opened with; it hands them to the run
// provider when it starts.
struct BasicTrainTestDesktopPageArgs {
    BasicTrainType basicTrainType = BasicTrainType::all;
    std::optional<int64_t> taskId;
    // None for the overall training.
    std::optional<TrainTypeModelEntity> trainTypeModelEntity;
    // 100 when none is given.
    std::optional<int> wordCount;
    // 0 trains the whole type.
    int subTypeIndex = 0;
    bool showPinyin = true;
    bool autoPlay = true;
};

// The desktop basic-training test page; it registers its builder.
using BasicTrainTestDesktopPageBuilder = RegisteredPageBuilder<BasicTrainTestDesktopPageArgs>;
