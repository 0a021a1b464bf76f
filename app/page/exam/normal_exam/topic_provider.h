#pragma once

#include <optional>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"

// The topic page's state: the topic lesson being studied.
struct TopicModel {
    std::optional<NormalExamCourseContentEntity> content;
};

class TopicProvider : public StateNotifier<TopicModel> {
public:
    using StateNotifier::StateNotifier;

    // Makes the lesson the current topic.
    void changeCurrentChapter(const NormalExamCourseContentEntity& content);
};

extern const Provider<TopicProvider> topicProvider;
