#pragma once

#include <memory>

#include <QString>

#include "lib_base/route/registered_page_builder.h"
#include "new/model/rklmodel.h"
#include "page/exam/normal_exam/rkl_course/model/line_content_entity.h"

// What the tongue-twister test records page is opened with; `contentId` is empty when the study
// page has no content.
struct RklrecordDeskTopPageArgs {
    QString contentId;
    rkl::LineContentList lines;
    std::shared_ptr<RklContent> content;
};

// The desktop tongue-twister test records page; it registers its builder.
using RklrecordDeskTopPageBuilder = RegisteredPageBuilder<RklrecordDeskTopPageArgs>;
