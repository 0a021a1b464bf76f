#pragma once

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"

// The normal-exam course whose chapters the catalogue shows.
struct NormalExamChapterModel {
    NormalExamCourseDetailEntity courseDetailEntity;
};

class NormalExamChapterProvider : public StateNotifier<NormalExamChapterModel> {
public:
    using StateNotifier::StateNotifier;
};

extern const Provider<NormalExamChapterProvider> normalExamChapterProvider;
