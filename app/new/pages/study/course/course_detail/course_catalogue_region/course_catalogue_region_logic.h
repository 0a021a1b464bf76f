#pragma once

#include <memory>
#include <optional>

#include <QCoroTask>

#include "lib_base/base/base_getx_controller.h"
#include "new/pages/exam/course/courses_services.h"
#include "new/pages/study/course/course_detail/course_catalogue_region/course_catalogue_region_state.h"

class QVHttpManager;

// The controller of the regional catalogue: loads the chapters when it is ready and again at
// every change of the learner's region, until it closes.
class CourseCatalogueRegionLogic : public BaseGetXController {
    Q_OBJECT
public:
    static constexpr const char* kPath = "nuvoPay/zelTestCourseV2/getCourseWithRegion.do";

    CourseCatalogueRegionLogic(std::shared_ptr<CourseCatalogueRegionState> state,
                               const CoursesServices& services);

    CourseCatalogueRegionState& state() const { return *state_; }

    // The regional course for the learner's region (the preference "regionPy"); none after a
    // failure, which the HTTP stack has shown.
    static QCoro::Task<std::optional<GetCourseWithRegionModel>> fetchCourseWithRegion(
        QVHttpManager& http, QString courseId);

    // Empties the chapters and asks for them anew, without waiting; nothing without a course.
    // Only the latest request's answer is taken, so the list follows the last region set.
    void getData();

signals:
    void updated();

protected:
    void onReady() override;

private:
    QCoro::Task<> load(int generation);

    std::shared_ptr<CourseCatalogueRegionState> state_;
    CoursesServices services_;
    int generation_ = 0;
};
