#pragma once

#include <QString>

// The state of the prone-word course list.
struct CoursesProneState {
    // The route's argument; the course request does not use it.
    QString courseId;
};
