#pragma once

#include <cstdint>
#include <memory>

#include "entity/ai_paper.h"
#include "entity/test_subject.h"
#include "lib_base/route/registered_page_builder.h"

// What the desktop result page of a compare course is opened with.
struct CompareCourseResultDeskTopPageArgs {
    std::shared_ptr<TestSubject> testSubject;
    std::shared_ptr<AiPaper> aiPaper;
    // 0 when the course has none.
    int64_t courseId = 0;
    bool fromRecord = false;
};

// The desktop compare-course result page; it registers its builder.
using CompareCourseResultDeskTopPageBuilder =
    RegisteredPageBuilder<CompareCourseResultDeskTopPageArgs>;
