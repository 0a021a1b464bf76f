#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"

// A content of a course: its chapter and its place within that chapter.
struct CourseContentPlace {
    std::size_t chapter = 0;
    std::size_t section = 0;
};

// The content after the given one: the next of its chapter, else the first of a later chapter
// that has contents; with `wrapAround` the search goes on from the first chapter. None when no
// such content exists.
std::optional<CourseContentPlace> nextCourseContentPlace(
    const std::vector<NormalExamCourseChapterEntity>& chapters, int64_t chapterIndex,
    int64_t sectionIndex, bool wrapAround);

// The number of contents of chapter `chapterIndex`; 0 for a chapter that is not there or has
// no list.
int64_t courseChapterContentCount(const std::vector<NormalExamCourseChapterEntity>& chapters,
                                  int64_t chapterIndex);
