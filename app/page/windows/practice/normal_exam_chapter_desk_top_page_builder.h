#pragma once

#include <cstdint>

#include <QString>

#include "lib_base/route/registered_page_builder.h"

// What the desktop chapter page of a normal-exam course is opened with; `isSchoolCustom` loads
// the chapters of a school training.
struct NormalExamChapterDeskTopPageArgs {
    QString courseId;
    int64_t courseType = 0;
    bool isSchoolCustom = false;
};

// The desktop chapter page of a normal-exam course; it registers its builder.
using NormalExamChapterDeskTopPageBuilder = RegisteredPageBuilder<NormalExamChapterDeskTopPageArgs>;
