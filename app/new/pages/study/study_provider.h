#pragma once

#include <vector>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/video_course/video_course_entity.h"

// The study tab's course lists.
struct StudyModel {
    std::vector<VideoCourseEntity> basicCourses;  // shown under "基础课程"
    std::vector<VideoCourseEntity> expertVideos;  // shown under "专家视频"
};

class StudyProvider : public StateNotifier<StudyModel> {
public:
    using StateNotifier::StateNotifier;
};

extern const Provider<StudyProvider> studyProvider;
