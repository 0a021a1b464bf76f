#pragma once

#include <memory>

#include "entity/train_ai_paper.h"
#include "new/route/registered_page_builder.h"

// What the desktop result page of a basic or intensive training is opened with.
struct BasicTrainResultDesktopPageArgs {
    std::shared_ptr<TrainAiPaper> trainAiPaper;
};

// The desktop training result page; it registers its builder.
using BasicTrainResultDesktopPageBuilder = RegisteredPageBuilder<BasicTrainResultDesktopPageArgs>;
