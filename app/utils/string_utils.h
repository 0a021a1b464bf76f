#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

// The two word lists of the remote parameter "tone_change_param"; the built-in lists when
// the parameter is empty.
struct ToneChangeWords {
    // Words exempt from the changes of 一 and 不.
    QStringList noToneChangeWords{QStringLiteral("五一节"),  QStringLiteral("一流"),
                                  QStringLiteral("统一体"),  QStringLiteral("独一无二"),
                                  QStringLiteral("禁不住"),  QStringLiteral("不一而足"),
                                  QStringLiteral("一扫而空")};
    // Two-character words whose third tones both change at the start of a 3-3-3 word.
    QStringList tone333ChangeWords{QStringLiteral("展览"), QStringLiteral("洗脸"),
                                   QStringLiteral("草稿"), QStringLiteral("领导"),
                                   QStringLiteral("雨伞"), QStringLiteral("老虎")};
};

// Pinyin tone forms and the tone changes of spoken Mandarin.
class StringUtils {
public:
    // The tone of the first tone-marked letter, 0 when there is none.
    static int getToneNumber(const QString& syllable);
    // "hǎo" -> "hao3", "lǜ" -> "lv4", "zi" -> "zi0"; erhua "huār" -> "hua1)(er:1", or
    // "hua1r0" without `formatEr`.
    static QString removeToneAndAddNumber(const QString& syllable, bool formatEr = true);
    // "liu2" -> "liú", "lv3" -> "lǚ", "n2" -> "ń".
    static QString removeNumberAndAddTone(const QString& syllable);
    // The word's comma-separated pinyin with the changes of 一 and 不 and, with
    // `isChangeTone33`, the third-tone change applied; the input when nothing applies.
    static QString toneChangePinyin(const QString& pinyin, const QString& word,
                                    bool isChangeTone33 = true,
                                    const ToneChangeWords& words = ToneChangeWords{});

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
                                     const ToneChangeWords& words);
    static void applyThirdToneForPair(QStringList& syllables, qsizetype i, qsizetype j);
};
