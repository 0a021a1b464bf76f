#pragma once

#include "lib_base/route/registered_page_builder.h"

// The page of all basic-course training records takes no arguments.
struct BasicExamAllRecordDesktopPageArgs {};

// The page registers its builder; the personal centre opens it through this one.
using BasicExamAllRecordDesktopPageBuilder =
    RegisteredPageBuilder<BasicExamAllRecordDesktopPageArgs>;
