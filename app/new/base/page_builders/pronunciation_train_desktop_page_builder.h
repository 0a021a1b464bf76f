#pragma once

#include <QString>

#include "lib_base/route/registered_page_builder.h"

// What the desktop trainer of one sound is opened on: a group (0 initials, 1 finals, 2 tones)
// and an item of it.
struct PronunciationTrainDesktopPageArgs {
    int trainType = 0;
    QString item;
};

// The desktop trainer of one sound, for the pronunciation table; it registers its builder.
using PronunciationTrainDesktopPageBuilder =
    RegisteredPageBuilder<PronunciationTrainDesktopPageArgs>;
