#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "lib_base/route/registered_page_builder.h"

// What the desktop proposition-speaking page of one topic is opened with.
struct TopicDesktopPageArgs {
    NormalExamCourseContentEntity content{};
    int64_t textType = 0;
    bool byTask = false;
    // The teacher task the topic belongs to: its sub-item and the task itself.
    std::optional<int64_t> taskId{};
    std::optional<QString> parentTaskId{};
    int64_t contentIndex = 0;
};

// The desktop topic page; it registers its builder.
using TopicDesktopPageBuilder = RegisteredPageBuilder<TopicDesktopPageArgs>;
