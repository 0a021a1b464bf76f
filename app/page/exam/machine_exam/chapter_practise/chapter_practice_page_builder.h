#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "lib_base/route/registered_page_builder.h"

// What the chapter practice page is opened with: the paper (none draws one at random), and for
// a regional paper its province's pinyin key and the regional set's version.
struct ChapterPracticePageArgs {
    std::optional<int> chapterIndex = 0;
    QString provincePinyin;
    std::optional<int64_t> version;
    bool isPublisher = false;
};

// The chapter practice page; it registers its builder.
using ChapterPracticePageBuilder = RegisteredPageBuilder<ChapterPracticePageArgs>;
