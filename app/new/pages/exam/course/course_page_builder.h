#pragma once

#include "lib_base/route/registered_page_builder.h"

// The base course page the root navigator opens by its name; it reads the course from the
// route's arguments.
struct CoursePageArgs {};
using CoursePageBuilder = RegisteredPageBuilder<CoursePageArgs>;
