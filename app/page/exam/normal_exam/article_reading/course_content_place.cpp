/*
 * Finds the content that follows a given one in a course, working in signed 64-bit indices so that
 * a position such as -1 can be passed in and compared without wrapping.
 */
#include "page/exam/normal_exam/article_reading/course_content_place.h"

int64_t courseChapterContentCount(const std::vector<NormalExamCourseChapterEntity>& chapters,
                                  int64_t chapterIndex) {
    if (chapterIndex < 0 || chapterIndex >= static_cast<int64_t>(chapters.size())) {
        return 0;
    }
    const auto& contents = chapters[static_cast<std::size_t>(chapterIndex)].contents;
    return contents ? static_cast<int64_t>(contents->size()) : 0;
}

std::optional<CourseContentPlace> nextCourseContentPlace(
    const std::vector<NormalExamCourseChapterEntity>& chapters, int64_t chapterIndex,
    int64_t sectionIndex, bool wrapAround) {
    const auto chapterCount = static_cast<int64_t>(chapters.size());
    // Section -1 of a filled chapter gives its section 0. A chapter out of range counts 0
    // contents, so this test fails and the chapter search below takes over.
    if (sectionIndex + 1 >= 0 &&
        sectionIndex < courseChapterContentCount(chapters, chapterIndex) - 1) {
        return CourseContentPlace{static_cast<std::size_t>(chapterIndex),
                                  static_cast<std::size_t>(sectionIndex + 1)};
    }
    const bool hasLater = chapterIndex >= 0 && chapterIndex + 1 < chapterCount;
    if (!hasLater && !wrapAround) {
        return std::nullopt;
    }
    const int64_t first = hasLater ? chapterIndex + 1 : 0;
    // With wrap-around each chapter is tried once, the given one last: index 1 of 3 tries 2, 0, 1.
    // No chapters means no steps, so the modulo never divides by zero.
    const int64_t steps = wrapAround ? chapterCount : chapterCount - first;
    for (int64_t step = 0; step < steps; ++step) {
        const int64_t chapter = (first + step) % chapterCount;
        if (courseChapterContentCount(chapters, chapter) > 0) {
            return CourseContentPlace{static_cast<std::size_t>(chapter), 0};
        }
    }
    return std::nullopt;
}
