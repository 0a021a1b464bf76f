#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace soe {

// Whether toneless pinyin ("v" for ü) is a syllable of Mandarin.
bool isMandarinSyllable(std::string_view pinyin);

// The syllables a reading of a syllable is told apart from, each a syllable of Mandarin.
struct SyllableRivals {
    // The same final after the initial learners confuse with its own (z/zh, c/ch, s/sh, n/l,
    // f/h, r/l).
    std::vector<std::string> initial;
    // The same initial before the final learners confuse with its own (an/ang, en/eng, in/ing).
    std::vector<std::string> finalPart;
    // The same final after a few initials of another place, and the same initial before a few
    // finals of another vowel (none the expected final starts with): what a reading that is
    // neither is told from.
    std::vector<std::string> otherInitial;
    std::vector<std::string> otherFinal;
    // Syllables that share neither part: what a reading that matches none of them is closer to.
    std::vector<std::string> unrelated;
};

SyllableRivals syllableRivals(const std::string& pinyin);

}  // namespace soe
