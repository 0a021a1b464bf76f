#pragma once

#include <cstddef>
#include <vector>

#include <QString>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "framework/global_providers.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"

// Makes the chapter list a course of inline contents, so that moving on loads without the
// network: chapters of the given numbers of contents, an entry of -1 without a list at all.
// Content j of chapter i is "c<i>-<j>".
inline void useInlineCourse(const std::vector<int>& sizes) {
    NormalExamChapterModel chapters;
    NormalExamCourseDetailEntity& course = chapters.courseDetailEntity;
    course.chapters.emplace();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        NormalExamCourseChapterEntity chapter;
        if (sizes[i] >= 0) {
            chapter.contents.emplace();
            for (int j = 0; j < sizes[i]; ++j) {
                NormalExamCourseContentEntity content;
                content.contentId = QStringLiteral("c%1-%2").arg(i).arg(j);
                content.contentText = QStringLiteral("[00:00.00]第(dì)%1课(kè)").arg(j);
                chapter.contents->push_back(std::move(content));
            }
        }
        course.chapters->push_back(std::move(chapter));
    }
    globalProvider().readNotifier(normalExamChapterProvider).setState(std::move(chapters));
}
