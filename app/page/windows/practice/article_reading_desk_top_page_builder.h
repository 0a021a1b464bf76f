#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "lib_base/route/registered_page_builder.h"

// What the desktop study page of one normal-exam lesson is opened with.
struct ArticleReadingDeskTopPageArgs {
    NormalExamCourseContentEntity content{};
    QString fileUrlPath2{};
    int chapterIndex = 0;
    int contentIndex = 0;
    int64_t textType = 0;
    QString learnType{};
    // The teacher task the reading belongs to, and the index of the task's own content.
    std::optional<int64_t> taskId{};
    std::optional<int64_t> taskChapterIndex{};
};

// The desktop study page of a lesson; it registers its builder.
using ArticleReadingDeskTopPageBuilder = RegisteredPageBuilder<ArticleReadingDeskTopPageArgs>;
