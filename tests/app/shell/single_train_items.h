#pragma once

#include <cstdint>

#include <QString>

#include "entity/select_single_content.h"

// A chosen item of a single-item training: an initial or a final, its index over the two tables
// joined, and its table's title ("声母" or "韵母").
inline SelectSingleContent singleTrainItem(const char* content, int64_t index, const char* title) {
    return {QString::fromUtf8(content), index, QString::fromUtf8(title)};
}
