#pragma once

#include "lib_base/route/registered_page_builder.h"

// The prone-word course's list and its pager, which the root navigator opens by their route
// names; each reads its argument from the route.
struct CoursesPronePageArgs {};
using CoursesPronePageBuilder = RegisteredPageBuilder<CoursesPronePageArgs>;
struct CoursesProneVideoPageArgs {};
using CoursesProneVideoPageBuilder = RegisteredPageBuilder<CoursesProneVideoPageArgs>;
