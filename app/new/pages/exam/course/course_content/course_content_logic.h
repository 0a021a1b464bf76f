#pragma once

#include <memory>
#include <vector>

#include "lib_base/base/base_getx_controller.h"
#include "new/model/course_list_model.h"

// The state of a course's content list: its chapters, in course order.
struct CourseContentState {
    std::vector<CourseListDataChapters> chapters;
};

// The controller of a course's content list, registered with the course id as tag by the page
// that shows the course.
class CourseContentLogic : public BaseGetXController {
    Q_OBJECT
public:
    explicit CourseContentLogic(std::shared_ptr<CourseContentState> state);

    CourseContentState& state() const { return *state_; }
    std::vector<CourseListDataChapters> getAllChapter() const { return state_->chapters; }

private:
    std::shared_ptr<CourseContentState> state_;
};
