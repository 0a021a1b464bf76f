#pragma once

#include <cstdint>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "entity/dye_word_pin.h"

// One initial, final or tone group of a result: its members, the marks in which a member went
// wrong and the group's special-item score.
struct AiPaperPhonemeSubClass {
    QString name;     // "唇音", "第一声", ...
    QString nameRep;  // the members joined by ","; empty for a tone group
    DyeWordPinList dyes;
    int64_t averageScore = 0;  // 0 to 100

    // {"name", "nameRep", "dyes", "averageScore"}, the marks in their own JSON form.
    nlohmann::ordered_json toJson() const;
};
