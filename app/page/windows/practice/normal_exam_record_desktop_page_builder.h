#pragma once

#include <optional>

#include <QString>

#include "entity/line_content_entity.h"
#include "lib_base/route/registered_page_builder.h"
#include "utils/article_paragraphs.h"

// What the desktop record page of one lesson is opened with.
struct NormalExamRecordDesktopPageArgs {
    // Given empty by every opener; not shown.
    QString title;
    QString contentId;
    // When set, only the records of this course are listed.
    std::optional<QString> courseId;
    // "1" test records and reading recordings, "2" recordings only, else test records only.
    QString learnType;
    // Handed unchanged to the recording detail page.
    ArticleParagraphs paragraph;
};

// The desktop normal-exam record page; it registers its builder.
using NormalExamRecordDesktopPageBuilder = RegisteredPageBuilder<NormalExamRecordDesktopPageArgs>;
