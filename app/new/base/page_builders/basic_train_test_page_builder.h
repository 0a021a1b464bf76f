#pragma once

#include <cstdint>
#include <optional>

#include "database/train_types.h"
#include "entity/train_type_model_entity.h"
#include "lib_base/route/registered_page_builder.h"

// What the opener gives the test page; fixed for the page's life.
struct BasicTrainTestPageArgs {
    int wordCount = 100;
    bool showPinyin = true;
    bool autoPlay = true;
    BasicTrainType basicTrainType = BasicTrainType::all;
    // 0 trains the whole type.
    int subTypeIndex = 0;
    std::optional<TrainTypeModelEntity> trainTypeModelEntity;
    std::optional<int64_t> taskId;
};

// The phone-layout basic-training test page, opened by the training setup sheet; the app's
// composition registers it.
using BasicTrainTestPageBuilder = RegisteredPageBuilder<BasicTrainTestPageArgs>;
