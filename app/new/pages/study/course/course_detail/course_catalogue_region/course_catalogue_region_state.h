#pragma once

#include <vector>

#include <QString>

#include "new/model/get_course_with_region_model.h"

// The regional catalogue of one course: its chapters for the learner's region, none until the
// first answer.
struct CourseCatalogueRegionState {
    QString courseId;
    std::vector<GetCourseWithRegionDataCourseChapterList> courseChapterList;
};
