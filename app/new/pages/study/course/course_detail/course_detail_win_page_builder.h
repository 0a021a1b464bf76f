#pragma once

#include <cstdint>

#include <QString>

#include "lib_base/route/registered_page_builder.h"

// What the desktop video course detail page is opened with.
struct CourseDetailWinPageArgs {
    QString courseId;
    bool fromTaskPage = false;
    bool isSchoolCourse = false;
    QString region;
    int64_t taskId = 0;
};

// The desktop video course detail page; it registers its builder.
using CourseDetailWinPageBuilder = RegisteredPageBuilder<CourseDetailWinPageArgs>;
