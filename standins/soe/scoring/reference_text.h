#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_model.h"

namespace soe {

// One unit to be read: a Chinese character (or an English word) with its expected reading.
struct RefSyllable {
    std::string text;      // the character or word
    std::string trailing;  // punctuation written right after it
    std::string pinyin;    // toneless, "v" for ü, without the erhua r; empty when unknown
    int tone = 0;
    bool erhua = false;
    bool readingGiven = false;  // the text fixed the reading; otherwise the engine chose it

    std::string spokenPinyin() const { return erhua ? pinyin + "r" : pinyin; }
};

struct RefSentence {
    std::vector<RefSyllable> syllables;
};

struct ReferenceText {
    std::vector<RefSentence> sentences;

    std::size_t syllableCount() const;
};

// Parses a reference text: characters (Chinese ones or digits) each optionally followed by
// "(pinyin+tone)" or "(0)", an erhua mark "(er:1)" after a syllable, bare characters (their
// reading comes from the model), blanks or "," between units, punctuation kept with the
// character before it and ending a sentence where it is a sentence mark. English texts are
// words separated by blanks.
// nullopt with `error` set for a malformed bracket or a text without anything to read.
std::optional<ReferenceText> parseReferenceText(std::string_view text, const EngineModel& model,
                                                std::string& error);

// The initial and the final of a syllable; a syllable without initial gives an empty initial.
struct SyllableParts {
    std::string initial;
    std::string finalPart;
};
SyllableParts splitSyllable(const std::string& pinyin);

}  // namespace soe
