#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/video_course/video_course_chapter_list_entity.h"

// The video-course detail page's state, as far as its catalogue reads it.
struct CourseDetailModel {
    std::vector<VideoCourseChapterEntity> currentCourseChapterList;
    std::optional<CourseContentsEntity> currentCourse;  // the lesson playing
    std::optional<int64_t> currentChapterId;
    std::optional<int64_t> currentContentId;
    int64_t currentCourseIndex = 0;  // the lesson's position in its chapter
};

class CourseDetailProvider : public StateNotifier<CourseDetailModel> {
public:
    using StateNotifier::StateNotifier;

    // Makes the lesson the one playing.
    void changeCurrentCourse(const CourseContentsEntity& lesson);
};

extern const Provider<CourseDetailProvider> courseDetailProvider;
