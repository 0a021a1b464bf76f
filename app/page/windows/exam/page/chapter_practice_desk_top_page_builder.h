#pragma once

#include <QString>

#include "new/route/registered_page_builder.h"

// What the desktop chapter practice is opened with: the paper, the province pinyin of a
// regional paper (empty for a default one) and the regional paper's version.
struct ChapterPracticeDeskTopPageArgs {
    int chapterIndex = 0;
    QString region;
    int version = 0;
};

// The desktop chapter practice, for the pages that open it without knowing it.
using ChapterPracticeDeskTopPageBuilder = RegisteredPageBuilder<ChapterPracticeDeskTopPageArgs>;
