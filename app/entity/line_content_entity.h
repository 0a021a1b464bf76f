#pragma once

#include <cstdint>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "entity/dye_word_pin.h"

// One timed line of a passage over its marks; the marks may be shared with the item's flat list.
struct LineContentEntity {
    static constexpr std::string_view typeName = "LineContentEntity";

    int64_t time = 0;
    int64_t time1 = 0;
    int64_t lineIndex = 0;
    int64_t paragraphIndex = 0;
    int64_t startIndex = 0;
    int64_t endIndex = 0;
    QString title;
    DyeWordPinList wordList;
    int64_t type = 0;
    bool isLight = false;
    int64_t state = 0;

    // A line over the given list itself.
    static LineContentEntity wordPins(DyeWordPinList marks);
    static LineContentEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;

    // This line's place, title and type over other marks, unlit.
    LineContentEntity copyWith(DyeWordPinList marks) const;
    // Independent marks made with DyeWordPin::copy.
    LineContentEntity copy() const;
    // Independent marks made with DyeWordPin::deepCopy.
    LineContentEntity deepCopy() const;
};
