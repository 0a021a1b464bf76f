#pragma once

#include <vector>

#include <QMetaType>

#include "new/model/get_course_model.h"

// What the list hands the pager: the position tapped and the whole loaded list.
struct CoursesProneVideoArguments {
    int index = 0;
    std::vector<GetCourseDataCourseChapterListCourseContents> contents;
};

Q_DECLARE_METATYPE(CoursesProneVideoArguments)
