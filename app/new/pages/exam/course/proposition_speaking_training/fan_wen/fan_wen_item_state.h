#pragma once

#include <memory>

#include "new/model/course_list_model.h"

// The state of one model essay's page. `essay` lies inside the topic record the training page
// holds, so the paragraphs fetched once stay with the topic.
struct FanWenItemState {
    std::shared_ptr<CourseListDataChaptersContentsEssays> essay;
    double fontSizes = 16;
};
