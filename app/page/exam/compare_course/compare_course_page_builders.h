#pragma once

#include <cstdint>

#include <QString>

#include "lib_base/route/registered_page_builder.h"
#include "page/exam/compare_course/compare_course_table.h"

// The compare course's desktop pages, opened by their arguments from the course logic, which
// must not know their widgets; each page registers its builder.

struct CompareCourseVideoDeskTopPageArgs {
    CompareCourseRecord courseInfo;
};
using CompareCourseVideoDeskTopPageBuilder =
    RegisteredPageBuilder<CompareCourseVideoDeskTopPageArgs>;

struct CompareCoursePracticeDeskTopPageArgs {
    QString title;
    int64_t courseId = 0;
};
using CompareCoursePracticeDeskTopPageBuilder =
    RegisteredPageBuilder<CompareCoursePracticeDeskTopPageArgs>;

struct CompareCourseRecordDeskTopPageArgs {
    QString title;
    int64_t courseId = 0;
};
using CompareCourseRecordDeskTopPageBuilder =
    RegisteredPageBuilder<CompareCourseRecordDeskTopPageArgs>;
