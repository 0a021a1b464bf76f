#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "new/route/registered_page_builder.h"

// What the exam-room page is opened with: the paper, a regional paper's province, the teacher
// task, and whether it goes straight to the exam.
struct RealModeExamPageArgs {
    int currentChapterIndex = 0;
    std::optional<QString> region;
    std::optional<int64_t> taskId;
    bool directExamination = false;
};

// The exam-room page; it registers its builder.
using RealModeExamPageBuilder = RegisteredPageBuilder<RealModeExamPageArgs>;
