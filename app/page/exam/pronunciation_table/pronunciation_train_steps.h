#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"

// The reading state's text type of a sound's practice words.
inline constexpr int64_t kPronunciationWordsTextType = 1;

// What the sound table and trainer reach of the practice tab, built elsewhere: the base course
// of the normal-exam chapters that holds the practice words and the reading state the words are
// practised and tested in. The composition root fills it.
struct PronunciationTrainSteps {
    std::function<const NormalExamCourseDetailEntity&()> course;
    // Empties the reading state and loads the words of `content` into it, placed at the
    // chapter and section given.
    std::function<QCoro::Task<void>(int64_t chapterIndex, int64_t sectionIndex,
                                    std::optional<NormalExamCourseContentEntity> content,
                                    QString fileUrlPath2, bool sortByTextLength)>
        loadReading;
    // The word test of the words loaded last.
    std::function<QCoro::Task<void>()> startTest;
};

// The steps of the running application.
PronunciationTrainSteps& pronunciationTrainSteps();
