#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "entity/line_content_entity.h"
#include "lib_base/route/registered_page_builder.h"
#include "utils/article_paragraphs.h"

// What the desktop test page of a character, word or passage reading is opened with.
struct ArticleReadingTestDesktopPageArgs {
    ArticleParagraphs paragraphs;
    // The reference text given to the evaluation engine.
    QString uniqueString;
    // 0 single characters, 1 words, 2 a passage.
    int64_t textType = 0;
    std::optional<QString> title;
    // Stored with the scored item beside the title.
    std::optional<QString> secondTitle;
    std::optional<int64_t> chapterIndex;
    std::optional<int64_t> sectionIndex;
    bool isCompareCourse = false;
    QString contentId = QStringLiteral("0");
    QString normalCourseId = QStringLiteral("0");
    // The course of a compare-course test.
    std::optional<int64_t> courseId;
    // Set when the test belongs to a teacher's task.
    std::optional<int64_t> taskId;
    bool hasMultiPronunciation = false;
    // Characters per word of the reference text, readings not counted.
    std::vector<int64_t> wordLengths;
    // Its integer value, when it is a number, is the room type.
    QString learnType;
};

// The desktop reading test page; it registers its builder.
using ArticleReadingTestDesktopPageBuilder =
    RegisteredPageBuilder<ArticleReadingTestDesktopPageArgs>;
