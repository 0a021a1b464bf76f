/*
 * Turns a reference text into sentences of syllables with their expected readings. Chinese text is
 * cut into UTF-8 characters, and one pass over them builds up a current sentence that moves to the
 * result when a sentence mark or the end of the text closes it. Bracketed readings overwrite what
 * the model gave the syllable before them, so the order of the characters matters. Texts for other
 * models are split at blanks into a single sentence. Failure is an empty optional with the reason
 * in `error`, which success leaves untouched.
 */
#include "reference_text.h"

#include <array>
#include <cctype>

namespace soe {

namespace {

// Splits UTF-8 text into its characters (each a code point's bytes).
std::vector<std::string> utf8Characters(std::string_view text) {
    // The lead byte alone sets the length; a stray continuation byte counts as a character of its
    // own. `substr` stops at the end of the text, so a sequence cut off there yields a shorter
    // character, never an empty one.
    std::vector<std::string> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// Goes by the number of bytes held, not by the lead byte, so a cut-off character is not read past
// its end. Example: E4 B8 80 gives 0x4000 | 0xE00 | 0 = 0x4E00.
char32_t codePoint(const std::string& character) {
    const auto byte = [&character](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(character[i]));
    };
    switch (character.size()) {
        case 2:
            return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        case 3:
            return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        case 4:
            return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                   (byte(3) & 0x3F);
        default:
            return byte(0);
    }
}

// A character outside these two blocks is no read unit, and `parse` handles it as punctuation.
bool isHanCharacter(const std::string& character) {
    const char32_t c = codePoint(character);
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}

// Digits are read too, by the names the model gives them: the sound check reads "1".
bool isReadUnit(const std::string& character) {
    return isHanCharacter(character) ||
           (character.size() == 1 && character[0] >= '0' && character[0] <= '9');
}

// These leave no trace in the result and do not touch the bracket state, so a reading may stand
// after a blank: "好 (hao3)". The full-width comma is not among them and is kept as punctuation.
bool isUnitSeparator(const std::string& character) {
    return character == " " || character == "," || character == "\t" || character == "\r" ||
           character == "\n";
}

bool endsSentence(const std::string& character) {
    static const std::array<std::string_view, 7> marks{"。", "！", "？", "；", "!", "?", ";"};
    for (const std::string_view mark : marks) {
        if (character == mark) {
            return true;
        }
    }
    return false;
}

// Good for one text: `parse` moves the result out and does not reset the state.
class ChineseReferenceParser {
public:
    ChineseReferenceParser(const EngineModel& model, std::string& error)
        : model_(model), error_(error) {}

    std::optional<ReferenceText> parse(std::string_view text) {
        const std::vector<std::string> characters = utf8Characters(text);
        std::size_t i = 0;
        while (i < characters.size()) {
            const std::string& character = characters[i];
            if (character == "(") {
                if (!readBracket(characters, i)) {
                    return std::nullopt;
                }
                // `readBracket` has already moved `i` past the ")"; the increment below would skip
                // a character.
                continue;
            }
            if (character == ")") {
                return fail("unmatched \")\"");
            }
            if (isReadUnit(character)) {
                addCharacter(character);
            } else if (!isUnitSeparator(character)) {
                addPunctuation(character);
            }
            ++i;
        }
        // A text need not end with a sentence mark; without this its last sentence would be lost.
        closeSentence();
        if (text_.sentences.empty()) {
            return fail("the reference text holds nothing to read");
        }
        return std::move(text_);
    }

private:
    // Returns an empty result so that `parse` can hand it straight on; `readBracket` uses only the
    // message.
    std::optional<ReferenceText> fail(const std::string& why) {
        error_ = "invalid refText: " + why;
        return std::nullopt;
    }

    void addCharacter(const std::string& character) {
        RefSyllable syllable;
        syllable.text = character;
        // A character the model does not know keeps an empty pinyin and tone 0 unless a bracket
        // gives its reading.
        const auto known = model_.readings.find(character);
        if (known != model_.readings.end()) {
            syllable.pinyin = known->second.pinyin;
            syllable.tone = known->second.tone;
        }
        current_.syllables.push_back(std::move(syllable));
        bracketAllowed_ = true;
        readingTaken_ = false;
    }

    void addPunctuation(const std::string& character) {
        // Punctuation with no syllable before it in the sentence is dropped: in "好！？" the first
        // mark is kept and closes the sentence, so the second finds none to join.
        if (!current_.syllables.empty()) {
            current_.syllables.back().trailing += character;
        }
        bracketAllowed_ = false;
        if (endsSentence(character)) {
            closeSentence();
        }
    }

    void closeSentence() {
        // Empty sentences are never stored, which lets `parse` take an empty list to mean nothing
        // to read.
        if (!current_.syllables.empty()) {
            text_.sentences.push_back(std::move(current_));
            current_ = {};
        }
    }

    // Reads "(...)" at `i` and moves `i` past it.
    bool readBracket(const std::vector<std::string>& characters, std::size_t& i) {
        std::string content;
        std::size_t end = i + 1;
        while (end < characters.size() && characters[end] != ")") {
            content += characters[end];
            ++end;
        }
        if (end == characters.size()) {
            fail("unclosed \"(\"");
            return false;
        }
        if (!bracketAllowed_ || current_.syllables.empty()) {
            fail("\"(" + content + ")\" does not follow a character");
            return false;
        }
        RefSyllable& syllable = current_.syllables.back();
        // Leaves `readingTaken_` alone, so the erhua mark may stand before or after the reading:
        // "花(er:1)(hua1)" and "花(hua1)(er:1)" give the same syllable.
        if (content == "er:1") {
            syllable.erhua = true;
        } else if (readingTaken_) {
            fail("a second reading \"(" + content + ")\" for " + syllable.text);
            // "(0)" takes away the model's reading, yet counts as a given one, so a further
            // reading is refused.
            return false;
        } else if (content == "0") {
            syllable.pinyin.clear();
            syllable.tone = 0;
            syllable.readingGiven = true;
            readingTaken_ = true;
        } else {
            Reading reading;
            if (!parseNumberedSyllable(content, reading)) {
                fail("\"(" + content + ")\" is no numbered syllable");
                return false;
            }
            syllable.pinyin = reading.pinyin;
            syllable.tone = reading.tone;
            syllable.readingGiven = true;
            readingTaken_ = true;
        }
        i = end + 1;
        return true;
    }

    const EngineModel& model_;
    std::string& error_;
    ReferenceText text_;
    RefSentence current_;
    bool bracketAllowed_ = false;
    bool readingTaken_ = false;
};

std::optional<ReferenceText> parseEnglishReference(std::string_view text, std::string& error) {
    RefSentence sentence;
    std::string word;
    // Does nothing on an empty word, so runs of blanks make no empty syllables. `text` is copied
    // before the letters are lowered and keeps the case as written.
    const auto flush = [&sentence, &word] {
        if (!word.empty()) {
            RefSyllable syllable;
            syllable.text = word;
            for (char& c : word) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            syllable.pinyin = word;
            sentence.syllables.push_back(std::move(syllable));
            word.clear();
        }
    };
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            flush();
        } else {
            word += c;
        }
    }
    // The last word has no blank after it to flush it.
    flush();
    if (sentence.syllables.empty()) {
        error = "invalid refText: the reference text holds nothing to read";
        return std::nullopt;
    }
    ReferenceText reference;
    reference.sentences.push_back(std::move(sentence));
    return reference;
}

}  // namespace

std::size_t ReferenceText::syllableCount() const {
    std::size_t count = 0;
    for (const RefSentence& sentence : sentences) {
        count += sentence.syllables.size();
    }
    return count;
}

std::optional<ReferenceText> parseReferenceText(std::string_view text, const EngineModel& model,
                                                std::string& error) {
    if (!model.isChinese()) {
        return parseEnglishReference(text, error);
    }
    return ChineseReferenceParser(model, error).parse(text);
}

// The two-letter initials come first, or "zhang" would split as "z" and "hang". An initial must
// leave something for the final: "n" alone gives an empty initial and the final "n", as "er" gives
// "er".
SyllableParts splitSyllable(const std::string& pinyin) {
    static const std::array<std::string_view, 23> initials{
        "zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l", "g",
        "k",  "h",  "j",  "q", "x", "z", "c", "s", "r", "y", "w"};
    for (const std::string_view initial : initials) {
        if (pinyin.size() > initial.size() && pinyin.compare(0, initial.size(), initial) == 0) {
            return {std::string(initial), pinyin.substr(initial.size())};
        }
    }
    return {"", pinyin};
}

}  // namespace soe
