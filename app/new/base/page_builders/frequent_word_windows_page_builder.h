#pragma once

#include "database/train_types.h"
#include "lib_base/route/registered_page_builder.h"

// What the desktop frequent-word page is opened with: the category and the tab shown first.
struct FrequentWordWindowsPageArgs {
    BasicTrainType type = BasicTrainType::flatTongue;
    int tabIndex = 0;
};

// The desktop frequent-word page; it registers its builder.
using FrequentWordWindowsPageBuilder = RegisteredPageBuilder<FrequentWordWindowsPageArgs>;
