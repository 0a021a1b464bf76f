#include "new/pages/exam/course/course_content/course_content_logic.h"

CourseContentLogic::CourseContentLogic(std::shared_ptr<CourseContentState> state)
    : state_(std::move(state)) {}
