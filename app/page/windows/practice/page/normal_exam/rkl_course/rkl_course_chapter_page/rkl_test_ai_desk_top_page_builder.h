#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QString>

#include "lib_base/route/registered_page_builder.h"
#include "new/model/rklmodel.h"
#include "page/exam/normal_exam/rkl_course/model/line_content_entity.h"

// What the desktop timed test of one tongue twister is opened with. The lines' marks are the
// ones the test scores.
struct RklTestAiDeskTopPageArgs {
    rkl::LineContentList lines;
    std::shared_ptr<RklContent> content;
    // The teacher task's sub-item and the task's course; only from the task page.
    std::optional<int64_t> taskDetailId;
    std::optional<QString> courseId;
};

// The desktop tongue-twister test page; it registers its builder.
using RklTestAiDeskTopPageBuilder = RegisteredPageBuilder<RklTestAiDeskTopPageArgs>;
