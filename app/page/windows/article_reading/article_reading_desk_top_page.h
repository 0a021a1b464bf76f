#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QWidget>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"

// The desktop passage-reading page, opened on one lesson of a course. Its screen comes with the
// desktop practice pages; until then it holds what it was opened with.
class ArticleReadingDeskTopPage : public QWidget {
    Q_OBJECT
public:
    struct Arguments {
        NormalExamCourseContentEntity content;
        QString fileUrlPath2;
        int chapterIndex = 0;
        int contentIndex = 0;
        int64_t textType = 0;
        QString learnType;
        // The teacher task the reading belongs to, and the index of the task's own content.
        std::optional<int64_t> taskId;
        std::optional<int64_t> taskChapterIndex;
    };

    explicit ArticleReadingDeskTopPage(Arguments arguments, QWidget* parent = nullptr)
        : QWidget(parent), arguments_(std::move(arguments)) {}

    const Arguments& arguments() const { return arguments_; }

private:
    Arguments arguments_;
};
