#pragma once

#include <memory>

#include <QCoroTask>
#include <QVariant>

#include "lib_base/base/base_getx_controller.h"
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_state.h"

class SpUtil;
class TaskSet;

class MediaScheduler;

// The prone-word pager: one video per page, only the page shown playing, one speed for all of
// them, the course sheet and the one-time sliding hint.
class CoursesProneVideoLogic : public BaseGetXController {
    Q_OBJECT
public:
    // The speed and the last video shown are kept in `preferences`.
    CoursesProneVideoLogic(std::shared_ptr<CoursesProneVideoState> state, MediaScheduler& scheduler,
                           TaskSet& tasks, SpUtil& preferences);

    CoursesProneVideoState& state() const { return *state_; }

    void initPageController();
    // The pager settled on another page.
    void pageChanged(int page);
    // Turns to the next video; false on the last one.
    bool next();
    void jumpToPage(int page);
    // The speed button.
    void setSpeed();
    // The next speed of the cycle.
    void speed();
    QCoro::Task<> showCourseDialog();

signals:
    // The pager shows again.
    void updated();

protected:
    // A CoursesProneVideoArguments from the list; anything else loads the course.
    void onArguments(const QVariant& arguments) override { arguments_ = arguments; }
    // Also when the route has no argument: the pager then loads the course.
    void onInit() override;
    void onReady() override;

private:
    QCoro::Task<> loadCourse();
    QString speedPicture() const;

    std::shared_ptr<CoursesProneVideoState> state_;
    MediaScheduler& scheduler_;
    TaskSet& tasks_;
    SpUtil& preferences_;
    QVariant arguments_;
};

// The speed as the toast writes it: at least one decimal.
QString coursesProneSpeedText(double speed);
