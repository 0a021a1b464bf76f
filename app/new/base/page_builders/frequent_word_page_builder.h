#pragma once

#include "lib_base/route/registered_page_builder.h"

// What the frequent-word page is opened with: the tab shown first.
struct FrequentWordPageArgs {
    int initialIndex = 0;
};

// The frequent-word page; it registers its builder.
using FrequentWordPageBuilder = RegisteredPageBuilder<FrequentWordPageArgs>;
