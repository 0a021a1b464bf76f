#pragma once

#include <memory>
#include <vector>

#include "lib_base/base/base_getx_controller.h"
#include "new/pages/exam/course/course_content/course_content_state.h"

class SpUtil;
// The controller of one course's lesson lists, registered under the course id by the first list
// of the course and shared by the later ones. It fills each lesson's average score from the
// stored papers and marks the lesson learned last.
class CourseContentLogic : public BaseGetXController {
    Q_OBJECT
public:
    // The lesson learned last is read from `preferences`.
    CourseContentLogic(const SpUtil& preferences, std::shared_ptr<CourseContentState> state);

    CourseContentState& state() const { return *state_; }
    std::vector<CourseListDataChapters> getAllChapter() const { return state_->chapter; }

    // A list shows its chapter through this controller from now on. Once the controller is
    // ready the chapter's lessons are scored at once, so that every chapter of a course, not
    // only the first list's, shows its averages. Returns the list's turn.
    int takeChapter(CourseListDataChapters chapter, bool showLastStudy);
    // The turn of the list whose chapter the state holds.
    int holder() const { return holder_; }

    // Scores the lessons of `chapter`, then tells the lists.
    void getData();

signals:
    void updated();

protected:
    void onReady() override;

private:
    void scoreLessons();

    const SpUtil& preferences_;
    std::shared_ptr<CourseContentState> state_;
    int holder_ = 0;
    bool ready_ = false;
};
