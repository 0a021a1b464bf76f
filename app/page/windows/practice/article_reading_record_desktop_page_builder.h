#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "entity/line_content_entity.h"
#include "lib_base/route/registered_page_builder.h"
#include "utils/article_paragraphs.h"

// What the free-reading recording page is opened with: the passage open on the reading page.
struct ArticleReadingRecordDesktopPageArgs {
    ArticleParagraphs paragraph;
    // The reference text handed to the recorder.
    QString testString;
    std::optional<QString> title;
    // 0 characters, 1 words, 2 a passage; absent counts as a passage.
    std::optional<int64_t> textType;
    std::optional<int64_t> taskId;
    // Saving needs a non-empty course.
    std::optional<QString> courseId;
    std::optional<QString> contentId;
    int64_t contentIndex = 0;
    // Saved as the record's room type.
    std::optional<QString> learnType;
};

// The desktop free-reading recording page; it registers its builder.
using ArticleReadingRecordDesktopPageBuilder =
    RegisteredPageBuilder<ArticleReadingRecordDesktopPageArgs>;
