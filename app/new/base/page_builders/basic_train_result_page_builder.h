#pragma once

#include <cstdint>
#include <optional>

#include "entity/train_ai_paper.h"
#include "lib_base/route/registered_page_builder.h"

// What the mobile result page of a basic or intensive training is opened with: the finished
// run, and the teacher's task it was trained for (none from the records).
struct BasicTrainResultPageArgs {
    TrainAiPaper trainAiPaper;
    std::optional<int64_t> taskId{};
};

// The mobile training result page, for the record lists that open it without knowing it.
using BasicTrainResultPageBuilder = RegisteredPageBuilder<BasicTrainResultPageArgs>;
