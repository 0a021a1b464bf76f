#pragma once

#include <QString>

#include "lib_base/route/registered_page_builder.h"

// What the video course detail page is opened with: the course, and whether it lists the
// regional catalogue.
struct CourseDetailPageArgs {
    QString courseId;
    bool isRegionCatalogue = false;
};

// The video course detail page; it registers its builder.
using CourseDetailPageBuilder = RegisteredPageBuilder<CourseDetailPageArgs>;
