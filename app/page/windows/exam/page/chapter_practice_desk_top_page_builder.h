#pragma once

#include <QString>

#include "lib_base/route/registered_page_builder.h"

// What the desktop chapter practice is opened with: the paper counted from 0 and, for a regional
// paper, its province's pinyin key and the regional set's version (empty and 0 for a default
// paper).
struct ChapterPracticeDeskTopPageArgs {
    int chapterIndex = 0;
    QString region;
    int version = 0;
};

// The desktop chapter practice, which the paper view and the exam home open by its arguments.
using ChapterPracticeDeskTopPageBuilder = RegisteredPageBuilder<ChapterPracticeDeskTopPageArgs>;
