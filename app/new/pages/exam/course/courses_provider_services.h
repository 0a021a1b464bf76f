#pragma once

#include <optional>

#include "new/pages/exam/course/courses_services.h"

// Where the course providers find their services: the global container builds a provider on
// its first read and hands it nothing but itself, so the composition root leaves the services
// here, with the context.
struct CoursesProviderServices {
    std::optional<CoursesServices> services;
};

CoursesProviderServices& coursesProviderServices();
// The services handed in; throws std::logic_error before they are.
const CoursesServices& providedCoursesServices();
