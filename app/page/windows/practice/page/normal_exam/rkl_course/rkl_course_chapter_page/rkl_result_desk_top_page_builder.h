#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "entity/ai_paper.h"
#include "lib_base/route/registered_page_builder.h"

// What the tongue-twister result page is opened with: `fromTest` right after a test (points or
// the task reminder follow), false for a stored test; the task's sub-item when sat for a task.
struct RklResultDeskTopPageArgs {
    std::shared_ptr<AiPaper> aiPaper;
    bool fromTest = false;
    std::optional<int64_t> taskDetailId;
};

// The desktop tongue-twister result page; it registers its builder.
using RklResultDeskTopPageBuilder = RegisteredPageBuilder<RklResultDeskTopPageArgs>;
