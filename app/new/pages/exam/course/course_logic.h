#pragma once

#include <memory>

#include <QCoroTask>
#include <QVariant>

#include "lib_base/base/base_getx_controller.h"
#include "new/model/course_list_model.h"
#include "new/pages/exam/course/course_state.h"
#include "new/pages/exam/course/courses_services.h"

// The controller of a base course's page: loads the course and opens the training of a lesson.
class CourseLogic : public BaseGetXController {
    Q_OBJECT
public:
    static constexpr const char* kCourseDetailPath =
        "nuvoPay/zelTestBaseCourse/v2/getBaseCourseDetail.do";

    CourseLogic(std::shared_ptr<CourseState> state, const CoursesServices& services);

    CourseState& state() const { return *state_; }

    // Loads the course; a failed or empty answer changes nothing.
    QCoro::Task<> getData();
    // Opens the proposition-speaking training of the lesson.
    void jumpToCourseDetail(const CourseListDataChaptersContents& content, int primaryIndex,
                            int secondaryIndex);

signals:
    // The page rebuilds.
    void updated();

protected:
    // A map with "courseId".
    void onArguments(const QVariant& arguments) override;
    void onReady() override;

private:
    void show(const CourseListData& course);

    std::shared_ptr<CourseState> state_;
    CoursesServices services_;
};
