#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace soe {

// Whether toneless pinyin ("v" for ü) is a syllable of Mandarin.
bool isMandarinSyllable(std::string_view pinyin);

// The syllables a reading of a syllable is told apart from, each a syllable of Mandarin.
struct SyllableRivals {
    // The same final after another initial: its confusion partners (z/zh, c/ch, s/sh, n/l, f/h,
    // r/l), then a few initials of another place.
    std::vector<std::string> initial;
    // The same initial before another final: its confusion partners (an/ang, en/eng, in/ing),
    // then a few finals of another vowel.
    std::vector<std::string> finalPart;
    // Syllables that share neither part: what a reading that matches none of them is closer to.
    std::vector<std::string> unrelated;
};

SyllableRivals syllableRivals(const std::string& pinyin);

}  // namespace soe
