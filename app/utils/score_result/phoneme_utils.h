#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>

struct AiPaper;
struct CoreAlgorithmModel;
struct DyeWordPin;
struct KtOnlineParamModel;
struct ScoringInputs;
struct UserInfo;

// Phoneme and speed classifications of the scoring code.
class PhonemeUtils {
public:
    // Whether the text is one of the punctuation and passage-mark entries; false for none.
    static bool isPunctuations(const std::optional<QString>& text);
    // Whether any single character of the text is one of those entries; false for none.
    static bool containsPunctuations(const std::optional<QString>& text);
    // Level 0 to 4 of a value against four ascending dividers joined by "_" ("31_36_67_80"):
    // 0 for a value of 0 or at most the first, 4 above the last. Throws std::invalid_argument
    // for a divider text without four whole numbers.
    static int getSpeed(int64_t value, const QString& dividers);
    // The same against dividers already read; above the last gives their count.
    static int getSpeed(int64_t value, const std::vector<int64_t>& dividers);
    // Level 0 to 4 of a result part's speed: question index 1 to 3 against the engine's
    // "test_speed_dividers_2" to "_4", any other index against "test_speed_dividers_1".
    static int getSpeedLevel(int64_t speed, int64_t questionIndex,
                             const KtOnlineParamModel& engine);

    // The fixed vocabulary of syllables, in entry order (lookups depend on it). Finals appear
    // in three spellings that are never mixed: the group spelling with "v" ("van", "vn",
    // "uen"), the finals-table spelling with "ü" ("üan", "ün"), and the raw written final.
    static const QStringList& punctuations();
    static const QStringList& tone0s();
    // Tone-marked vowels: entry j is tone0s()[j / 4] with tone j % 4 + 1.
    static const QStringList& toneList();
    static const QStringList& sm0();
    static const QStringList& sm1();
    static const QStringList& sm2();
    static const QStringList& sm3();
    static const QStringList& sm4();
    static const QStringList& sm5();
    static const QStringList& ym0();
    static const QStringList& ym1();
    static const QStringList& ym2();
    static const QStringList& ym3();
    static const QStringList& ym4();
    static const QStringList& ym5();
    static const QStringList& shengMu();
    static const QStringList& yunMu();
    static const QStringList& phmZcs();
    static const QStringList& phmNasal();
    static const QStringList& phmNlhf();
    static const QStringList& phmJqx();
    static const QStringList& phmOther();
    static const QStringList& simpleFinals();

    // Whether any character of the text is punctuation, by the table or by the Unicode
    // punctuation blocks; false for none or a text that is blank after trimming.
    static bool isPunctuationMark(const std::optional<QString>& text);
    // Articulation group 0 to 11 of every initial and final of sm0..sm5 and ym0..ym5.
    static QHash<QString, int> getPhMap();
    // Special-item group 0 to 4 of every phoneme of the five special-item tables.
    static const QHash<QString, int>& getPhmMap();
    // The initial by the last match of shengMu, "zh"/"ch"/"sh" winning over "z"/"c"/"s".
    static QString getConsonantFromPinyin(const std::optional<QString>& syllable);
    // The initial by the first match of shengMu, "zh"/"ch"/"sh" winning over "z"/"c"/"s".
    static QString parseConsonant(const QString& syllable);
    // The final in the group spelling with "v"; "" for none.
    static QString getRhymeFromPinyin(const std::optional<QString>& syllable);
    // The syllable without its initial, as written.
    static QString getRawRhymeFromPinyin(const QString& syllable);
    // [initial, final in the group spelling with "v"].
    static QStringList getConsonantRhymePair(const QString& syllable);
    // The final in the finals-table spelling with "ü".
    static QString parseRhyme(const QString& syllable, const QString& initial);
    // The text with its tone marks removed and ü written "v".
    static QString pinWipeTone(const QString& pinyin);
    // "hǎo" -> "hao3", "lǜ" -> "lv4", "de" -> "de0"; "" stays "".
    static QString pinTone2num(const QString& syllable);
    // The numbered syllables of the pin's comma-joined pinyin, joined without separator.
    static QString getPinyinWithNumberFromDyeWordPin(const DyeWordPin* pin);
    static QString getPinyinWithNumberFromPinyin(const QString& pinyin);
    static bool isSimpleFinals(const QString& syllable);
    // "偏慢", "较慢", "适中", "较快", "偏快" for levels 0 to 4. Throws std::out_of_range for
    // any other level.
    static QString getSpeedLabelByLevel(int level);

    // Special-item scores.

    // Group 0 (zcs) to 4 (other) of the initials and finals that count in a paper's
    // special-item scores; other texts belong to no group.
    static QHash<QString, int> getSpecialType();
    // Whether a mark counts as not read: its score below "test_phoneme_score_loss" (a passage
    // mark scored 0 by its initial score); marks of no part, or without a score, are read.
    static bool isLowScore(const DyeWordPin& pin, const KtOnlineParamModel& engine);
    // A raw special-item average as the learner sees it: the special-item curve, the tone
    // coefficient for tones, the organisation deduction, two decimals. Logs each step.
    static double calcPhonemeScore2Float(bool isTone, const QString& scoreName, double average,
                                         const CoreAlgorithmModel& core, const UserInfo& user);
    // The same as a whole number 0 to 100, initials and finals weighted by their coefficient.
    static int64_t calcPhonemeScore(bool isTone, double average, const CoreAlgorithmModel& core,
                                    const UserInfo& user, bool needLog = false);
    // The paper's six special-item scores from the marks of its four parts. A character mark
    // whose scores are not numbers throws std::invalid_argument and leaves the paper unchanged.
    static void getSpecialScoreByDyeWordPins(const std::vector<std::shared_ptr<DyeWordPin>>& pins,
                                             AiPaper& paper, const ScoringInputs& inputs);
};
