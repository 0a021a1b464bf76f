#pragma once

#include <QString>

// The named routes of the prone-word course.
namespace CoursesProneRoutes {

inline const QString kList = QStringLiteral("/exam/Courses/Prone");
inline const QString kVideo = QStringLiteral("/exam/Courses/Prone/video");

}  // namespace CoursesProneRoutes
