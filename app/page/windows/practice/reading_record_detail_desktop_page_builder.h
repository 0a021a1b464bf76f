#pragma once

#include "entity/ai_paper.h"
#include "entity/line_content_entity.h"
#include "lib_base/route/registered_page_builder.h"
#include "utils/article_paragraphs.h"

// What the detail page of one saved free reading is opened with: the record and its passage.
struct ReadingRecordDetailDesktopPageArgs {
    AiPaper aiPaper;
    ArticleParagraphs paragraph;
};

// The desktop reading record detail page; it registers its builder.
using ReadingRecordDetailDesktopPageBuilder =
    RegisteredPageBuilder<ReadingRecordDetailDesktopPageArgs>;
