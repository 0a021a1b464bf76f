#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"

// One sound's practice words as the reading state takes them.
struct PronunciationReading {
    std::optional<NormalExamCourseContentEntity> content;
    QString fileUrlPath2;
    int64_t chapterIndex = 0;
    int64_t sectionIndex = 0;
    int64_t textType = 0;
    bool sortByTextLength = false;
};

// What the sound table and trainer reach of the practice tab, built elsewhere: the base course
// of the normal-exam chapters that holds the practice words, the reading state the words are
// practised and tested in, and the tab's trainer and practice pages. The composition root fills
// it.
struct PronunciationTrainSteps {
    // Opens the trainer at the sound `name` of the group `type` (0 initials, 1 finals).
    std::function<void(int type, const QString& name)> openTrainer;
    std::function<const NormalExamCourseDetailEntity&()> course;
    // Empties the reading state and loads the words into it.
    std::function<QCoro::Task<void>(PronunciationReading reading)> loadReading;
    std::function<void(PronunciationReading reading)> openPractice;
    // The word test of the words loaded last.
    std::function<QCoro::Task<void>(int64_t textType)> startTest;
};

// The steps of the running application.
PronunciationTrainSteps& pronunciationTrainSteps();
