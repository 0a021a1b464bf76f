#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "lib_base/route/registered_page_builder.h"

// What the practice words of one sound of the trainer are opened with.
struct PronunciationPracticeDeskTopPageArgs {
    std::optional<NormalExamCourseContentEntity> content;
    QString fileUrlPath2;
    int64_t chapterIndex = 0;
    int64_t sectionIndex = 0;
    int64_t textType = 1;
    bool sortByTextLength = false;
};

// The practice words of one sound, for the trainer's provider; the page registers its builder.
using PronunciationPracticeDeskTopPageBuilder =
    RegisteredPageBuilder<PronunciationPracticeDeskTopPageArgs>;
