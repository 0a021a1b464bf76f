#pragma once

#include "lib_base/route/registered_page_builder.h"

// The syllable table page takes nothing; the trainer opens it by this builder, as the table page
// itself opens the trainer.
struct PronunciationTableDesktopPageArgs {};

// The desktop syllable table page; its folder registers the builder.
using PronunciationTableDesktopPageBuilder =
    RegisteredPageBuilder<PronunciationTableDesktopPageArgs>;
