#pragma once

#include "new/route/registered_page_builder.h"

// The all special-training records page takes no arguments.
struct BasicExamAllRecordDesktopPageArgs {};

// The page registers its builder; the personal centre opens it through this one.
using BasicExamAllRecordDesktopPageBuilder =
    RegisteredPageBuilder<BasicExamAllRecordDesktopPageArgs>;
