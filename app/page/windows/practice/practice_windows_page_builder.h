#pragma once

#include "lib_base/route/registered_page_builder.h"

// The practice tab's root page is opened with nothing.
struct PracticeWindowsPageArgs {};

// The practice tab's root page, for the desktop tab routes; it registers its builder.
using PracticeWindowsPageBuilder = RegisteredPageBuilder<PracticeWindowsPageArgs>;
