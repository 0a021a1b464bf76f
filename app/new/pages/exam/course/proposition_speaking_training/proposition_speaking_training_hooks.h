#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "new/model/course_list_model.h"

// What the proposition-speaking training reaches of the course screens, built elsewhere: the
// chapters of the open course with `courseId`, none while it is not open. The composition root
// installs it; until then there are none.
struct PropositionSpeakingTrainingHooks {
    std::function<std::vector<CourseListDataChapters>(const QString& courseId)> courseChapters =
        [](const QString&) { return std::vector<CourseListDataChapters>(); };
};

// The hooks of the running application.
PropositionSpeakingTrainingHooks& propositionSpeakingTrainingHooks();
