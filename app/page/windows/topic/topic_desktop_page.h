#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include <QWidget>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"

// The desktop proposition-speaking page, opened on one topic. Its screen comes with the desktop
// practice pages; until then it holds what it was opened with.
class TopicDesktopPage : public QWidget {
    Q_OBJECT
public:
    struct Arguments {
        NormalExamCourseContentEntity content;
        int64_t textType = 0;
        bool byTask = false;
        // The teacher task the topic belongs to: its sub-item and the task itself.
        std::optional<int64_t> taskId;
        std::optional<QString> parentTaskId;
        int64_t contentIndex = 0;
    };

    explicit TopicDesktopPage(Arguments arguments, QWidget* parent = nullptr)
        : QWidget(parent), arguments_(std::move(arguments)) {}

    const Arguments& arguments() const { return arguments_; }

private:
    Arguments arguments_;
};
