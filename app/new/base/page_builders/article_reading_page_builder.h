#pragma once

#include <cstdint>

#include <QString>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "lib_base/route/registered_page_builder.h"

// What the text page and the video follow-reading page of a content are opened with.
struct ArticleReadingPageArgs {
    int64_t chapterIndex = 0;
    NormalExamCourseContentEntity content;
    QString fileUrlPath2;
    int64_t sectionIndex = 0;
    int64_t textType = 0;
};

// The video page's own kind of the same arguments, so that each page registers its builder.
struct ArticleVideoReadingPageArgs : ArticleReadingPageArgs {};

// The compact text page; it registers its builder.
using ArticleReadingPageBuilder = RegisteredPageBuilder<ArticleReadingPageArgs>;
// The video follow-reading page; it registers its builder.
using ArticleVideoReadingPageBuilder = RegisteredPageBuilder<ArticleVideoReadingPageArgs>;
