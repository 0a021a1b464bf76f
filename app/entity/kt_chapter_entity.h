/*
 * Describes two forms of result as trees of plain values. An utterance runs from KTChapterEntity
 * through SentenceInfo and Word to PhonemeEntity; a word-mode result runs from KTWordEntity
 * through Character to the same PhonemeEntity. ParamsX stands apart, as no other type here holds
 * one. Each level owns its children by value, so copying a root copies everything beneath it, and
 * passing by reference avoids that. A caller has to test for presence at each step down before
 * reading a list or a score.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// The engine's result as the per-character scoring reads it: every field may be absent.

struct PhonemeEntity {
    static constexpr std::string_view typeName = "PhonemeEntity";

    std::optional<int64_t> endTime;
    std::optional<QString> hypothesis;
    std::optional<QString> phoneme;
    // Testing the optional tells only whether a score came: a score of 0.0 is present and must not
    // be taken for a missing one.
    std::optional<double> score;
    std::optional<int64_t> startTime;

    static PhonemeEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Pause and speed are whole numbers, but the overall value may have a fraction.
struct Fluency {
    static constexpr std::string_view typeName = "Fluency";

    std::optional<double> overall;
    std::optional<int64_t> pause;
    std::optional<int64_t> speed;

    static Fluency fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Mixes kinds: elongation, er and intonation are whole numbers, while overall, sense and tone are
// real. The per-character senseScore in Word is a whole number, so the two levels differ.
struct Rhythm {
    static constexpr std::string_view typeName = "Rhythm";

    std::optional<int64_t> elongation;
    std::optional<int64_t> er;
    std::optional<int64_t> intonation;
    std::optional<double> overall;
    std::optional<double> sense;
    std::optional<double> tone;

    static Rhythm fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One character of a sentence (an element of "characters").
struct Word {
    static constexpr std::string_view typeName = "Word";

    std::optional<int64_t> elongationRef;
    std::optional<int64_t> elongationScore;
    std::optional<int64_t> endTime;
    std::optional<int64_t> erRef;  // 1: read with a retroflex ending
    std::optional<int64_t> erScore;
    std::optional<double> fluency;
    std::optional<QString> hypothesis;
    std::optional<int64_t> intonationRef;
    std::optional<int64_t> intonationScore;
    std::optional<double> overall;
    std::optional<double> phn;
    // The last entry is the final in either case; the first is an initial only when there are two.
    // For "ma" that means entry 0 is the initial and entry 1 the final, but for "a" entry 0 is
    // already the final. Check the size before indexing.
    std::optional<std::vector<PhonemeEntity>> phonemes;  // initial then final, or the final only
    std::optional<QString> pinyin;
    std::optional<QString> refText;
    std::optional<int64_t> senseRef;
    std::optional<int64_t> senseScore;
    std::optional<int64_t> startTime;
    // A list that may be absent or present but empty, so both cases need a check before an element
    // is read.
    std::optional<std::vector<int64_t>> toneConfidence;
    std::optional<int64_t> toneRef;
    std::optional<double> toneScore;
    std::optional<int64_t> toneSoundLike;
    std::optional<QString> type;  // "delete": left out by the speaker

    static Word fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The middle level of an utterance; word-mode results do without it.
struct SentenceInfo {
    static constexpr std::string_view typeName = "SentenceInfo";

    std::optional<std::vector<Word>> characters;
    std::optional<Fluency> fluency;
    std::optional<QString> hypothesis;
    std::optional<double> overall;
    std::optional<QString> refText;
    std::optional<QString> pinyin;

    static SentenceInfo fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The whole utterance.
struct KTChapterEntity {
    static constexpr std::string_view typeName = "KTChapterEntity";

    std::optional<double> accuracy;
    std::optional<int64_t> endTime;
    // The optional stores its value inside this struct, so Fluency has to be fully defined above;
    // a forward declaration would not do. The same holds for Rhythm below.
    std::optional<Fluency> fluency;
    std::optional<double> integrity;
    std::optional<double> overall;
    std::optional<double> phn;
    std::optional<QString> pinyin;
    std::optional<QString> refText;
    std::optional<Rhythm> rhythm;
    // Reaching one phoneme from here crosses three lists, sentenceInfo, characters and phonemes,
    // and each of them may be absent.
    std::optional<std::vector<SentenceInfo>> sentenceInfo;
    std::optional<int64_t> startTime;
    std::optional<QString> taskId;
    std::optional<int64_t> timestamp;
    std::optional<int64_t> waveTime;

    static KTChapterEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct ParamsX {
    static constexpr std::string_view typeName = "ParamsX";

    std::optional<QString> mode;
    // Three states: absent, false and true. Writing "if (phonemes)" asks only whether the flag was
    // given, so a given false passes; compare with true or use value_or(false) to test the
    // setting.
    std::optional<bool> phonemes;
    std::optional<QString> refText;

    static ParamsX fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One character of a word-mode result.
struct Character {
    static constexpr std::string_view typeName = "Character";

    std::optional<int64_t> endTime;
    std::optional<int64_t> erRef;
    std::optional<int64_t> erScore;
    std::optional<QString> hypothesis;
    std::optional<double> overall;
    std::optional<double> phn;
    // The same element type as in Word, so code that handles phonemes can serve both forms.
    std::optional<std::vector<PhonemeEntity>> phonemes;
    std::optional<QString> pinyin;
    std::optional<QString> refText;
    std::optional<int64_t> startTime;
    std::optional<std::vector<int64_t>> toneConfidence;
    std::optional<int64_t> toneRef;
    std::optional<double> toneScore;
    std::optional<QString> type;

    static Character fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The root of a word-mode result. It has neither the accuracy and integrity nor the fluency and
// rhythm of KTChapterEntity, but adds audioUrl and a toneScore of its own.
struct KTWordEntity {
    static constexpr std::string_view typeName = "KTWordEntity";

    std::optional<QString> audioUrl;
    // Elements are Character, which is unrelated to Word in the type system; code for both needs a
    // template or two overloads.
    std::optional<std::vector<Character>> characters;
    std::optional<int64_t> endTime;
    std::optional<QString> hypothesis;
    std::optional<double> overall;
    std::optional<double> phn;
    std::optional<QString> pinyin;
    std::optional<QString> refText;
    std::optional<int64_t> startTime;
    std::optional<QString> taskId;
    std::optional<int64_t> timestamp;
    std::optional<double> toneScore;
    std::optional<int64_t> waveTime;

    static KTWordEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
