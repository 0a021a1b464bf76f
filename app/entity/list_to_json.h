#pragma once

#include <nlohmann/json_fwd.hpp>

#include "entity/dye_word_pin.h"

// Lists of per-character marks as the JSON arrays the uploads carry.
namespace ListToJson {

struct Options {
    // The short object-storage form instead of the full one.
    bool isOss = false;
    // In the short form, a word or term holding punctuation is left out whole.
    bool isWordOrTerm = false;
    bool uploadNewPinyin = false;
    bool useShowPinyin = false;
};

// Missing marks add nothing. In the short form a mark without word adds nothing, and a word
// holding punctuation adds one object per character: a punctuation character as a copy of the
// mark with that character for word, any other character as the whole mark.
nlohmann::ordered_json json(const DyeWordPinList& marks, const Options& options = {});

}  // namespace ListToJson
