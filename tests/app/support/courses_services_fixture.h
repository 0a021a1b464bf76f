#pragma once

#include "main/courses_composition.h"
#include "new/pages/exam/course/courses_services.h"
#include "support/test_app_context.h"

// The course screens' services over the running test's context, filled as the composition root
// fills them.
inline CoursesServices testCoursesServices() {
    return composeCoursesServices(TestAppContext::current().context());
}
