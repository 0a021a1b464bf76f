#pragma once

#include "lib_base/route/registered_page_builder.h"

// The catalogue reads whether it was opened for choosing from its route arguments
// ({"isFromVideoPage": true}).
struct CompareChapterListDeskTopPageArgs {};
using CompareChapterListDeskTopPageBuilder =
    RegisteredPageBuilder<CompareChapterListDeskTopPageArgs>;
