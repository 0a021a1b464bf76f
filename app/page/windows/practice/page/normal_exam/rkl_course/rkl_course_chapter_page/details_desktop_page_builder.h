#pragma once

#include <cstdint>

#include "lib_base/route/registered_page_builder.h"
#include "new/model/rklmodel.h"

// What the tongue-twister study page is opened with: the chapter's categories as the catalogue
// orders and numbers them, and the picked content's place among them.
struct DetailsDesktopPageArgs {
    RklCategoriesList rklCategories;
    int64_t sectionIndex = 0;
    int64_t rowIndex = 0;
};

// The desktop tongue-twister study page; it registers its builder.
using DetailsDesktopPageBuilder = RegisteredPageBuilder<DetailsDesktopPageArgs>;
