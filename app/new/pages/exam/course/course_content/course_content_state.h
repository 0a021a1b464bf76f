#pragma once

#include <vector>

#include "new/model/course_list_model.h"

// The state of a course's lesson lists: the chapter of the list that took the controller last.
struct CourseContentState {
    std::vector<CourseListDataChapters> chapter;
    bool showLastStudy = false;
    bool showRating = false;
};
