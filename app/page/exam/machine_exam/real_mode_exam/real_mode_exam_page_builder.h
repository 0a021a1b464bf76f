#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "lib_base/route/registered_page_builder.h"

// What the exam-room page is opened with: the paper, the province of a regional paper, the
// supervised-study task it was opened from, and whether the room skips its introduction.
struct RealModeExamPageArgs {
    int currentChapterIndex = 0;
    std::optional<QString> region;
    std::optional<int64_t> taskId;
    bool directExamination = false;
};

// The exam-room page, which the exam home, chapter practice and result pages open by its
// arguments.
using RealModeExamPageBuilder = RegisteredPageBuilder<RealModeExamPageArgs>;
