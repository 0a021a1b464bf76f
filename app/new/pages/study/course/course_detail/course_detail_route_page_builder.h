#pragma once

#include "lib_base/route/registered_page_builder.h"

// The video course page the root navigator opens by its name; it reads its course from the
// route's arguments.
struct CourseDetailRoutePageArgs {};
using CourseDetailRoutePageBuilder = RegisteredPageBuilder<CourseDetailRoutePageArgs>;
