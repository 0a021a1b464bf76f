#pragma once

#include <cstdint>

#include "new/model/rklmodel.h"
#include "new/route/registered_page_builder.h"

// What the tongue-twister study page is opened with: the chapter's categories as the catalogue
// orders and numbers them, and the picked content's place among them.
struct DetailsDesktopPageArgs {
    RklCategoriesList rklCategories;
    int64_t sectionIndex = 0;
    int64_t rowIndex = 0;
};

// The desktop tongue-twister study page; it registers its builder.
using DetailsDesktopPageBuilder = RegisteredPageBuilder<DetailsDesktopPageArgs>;
