#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "entity/train_ai_paper.h"
#include "lib_base/route/registered_page_builder.h"

// What the desktop result page of a basic or intensive training is opened with: the finished
// run, and the teacher's task it was trained for (none from the records).
struct BasicTrainResultDesktopPageArgs {
    std::shared_ptr<TrainAiPaper> trainAiPaper{};
    std::optional<int64_t> taskId{};
};

// The desktop training result page; it registers its builder.
using BasicTrainResultDesktopPageBuilder = RegisteredPageBuilder<BasicTrainResultDesktopPageArgs>;
