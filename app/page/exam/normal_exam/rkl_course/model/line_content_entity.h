#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "entity/dye_word_pin.h"

namespace rkl {

// One timed line of a tongue twister: its words and single marks with their pinyin. Not the
// passage line ::LineContentEntity of the papers, which keeps indexes and titles.
struct LineContentEntity {
    std::optional<int64_t> time;  // milliseconds into the model audio; none without a time tag
    bool isLight = false;
    DyeWordPinList words;

    // Lights the line at `index` and clears every other; an index outside the list clears all.
    static void setLight(std::vector<LineContentEntity>& lines, int64_t index);

    // The words joined, without "，" and "。", trimmed: what the pages show and measure.
    QString lineText() const;
    // Each word's pinyin followed by a blank, trimmed; a word without pinyin adds a blank.
    QString linePinyin() const;
};

using LineContentList = std::vector<LineContentEntity>;

}  // namespace rkl
