#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

// The two word lists of the remote parameter "tone_change_param", each a text of words joined
// by "_".
struct ToneChangeWords {
    // Words exempt from the changes of 一 and 不 ("noToneChangeWords").
    QStringList yiBuToneSkipWordList;
    // Two-character words whose third tones both change at the start of a 3-3-3 word
    // ("tone333ChangeWords").
    QStringList thirdToneDoubleWordList;

    // A key the object lacks gives an empty list; blank entries are dropped.
    static ToneChangeWords fromParam(const nlohmann::ordered_json& param);
};

// Reads the "tone_change_param" object at the moment of use.
using ToneChangeParamRead = std::function<nlohmann::ordered_json()>;

// Pinyin tone forms and the tone changes of spoken Mandarin.
class StringUtils {
public:
    // The tone of the first tone-marked letter, 0 when there is none.
    static int getToneNumber(const QString& syllable);
    // An erhua syllable: it ends in "r" and is not "er" itself.
    static bool isRTone(const QString& syllable);
    // "hǎo" -> "hao3", "lǜ" -> "lv4", "zi" -> "zi0"; erhua "huār" -> "hua1)(er:1", or
    // "hua1r0" without `formatEr`.
    static QString removeToneAndAddNumber(const QString& syllable, bool formatEr = true);
    // The passage texts' form: trimmed and lower-cased, "r" -> "er:1", a tone digit already
    // written moves to the end ("hao3" stays "hao3"), "ü" -> "v", "0" without a tone.
    static QString removeToneAndAddNumber1(const QString& syllable);
    // "liu2" -> "liú", "lv3" -> "lǚ", "n2" -> "ń".
    static QString removeNumberAndAddTone(const QString& syllable);
    // The word's comma-separated pinyin with the changes of 一 and 不 and, with
    // `isChangeTone33`, the third-tone change applied; the input when nothing applies. The
    // word lists come from `readParam`, else from toneChangeParam(), at every call.
    static QString toneChangePinyin(const QString& pinyin, const QString& word,
                                    bool isChangeTone33 = true,
                                    const ToneChangeParamRead& readParam = {});
    // The "tone_change_param" object in force: the built-in lists, which the remote parameter
    // (read as a whole, without merging key by key) replaces once it is wired here.
    static nlohmann::ordered_json toneChangeParam();

    // Filler-only segments and repeated sentence pairs of a transcript.
    struct InvalidWordCount {
        int64_t fillerSegmentCount = 0;
        int64_t repeatPairCount = 0;
    };

    // Both counts 0 without a filler list (words joined by "-") or without a transcript.
    static InvalidWordCount isInvalidWords(const QString& transcript,
                                           const std::optional<QString>& fillerWords);
    // Segments made only of fillers, consumed from the left two characters before one.
    static int64_t countInvalidWords(const QString& transcript, const QString& fillerWords);
    // Edit distance; characters equal or 32 apart in code count as the same.
    static int64_t compare(const QString& a, const QString& b);
    // Non-overlapping hits of any keyword, scanning from the left, earlier keywords first;
    // empty keywords are dropped from the list.
    static int64_t countKeywordsOptimized(const QString& text, QStringList& keywords);
    // The text without leading and trailing ",".
    static QString trimCharacter(const QString& text);

private:
    static QString setToneMark(const QString& syllable);
    static bool canApplyThirdToneSandhi(const QString& word, const QStringList& syllables);
    static void applyThirdToneSandhi(const QString& word, QStringList& syllables,
                                     const QStringList& thirdToneDoubleWordList);
    static void applyThirdToneForPair(QStringList& syllables, qsizetype i, qsizetype j);
};
