#pragma once

#include "lib_base/route/registered_page_builder.h"

// The tongue-twister catalogue takes no arguments.
struct RklChapterDeskTopPageArgs {};

// The desktop tongue-twister catalogue; it registers its builder.
using RklChapterDeskTopPageBuilder = RegisteredPageBuilder<RklChapterDeskTopPageArgs>;
