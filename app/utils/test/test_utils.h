#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "utils/random_source.h"
#include "utils/test/character_pinyin.h"

struct DyeWordPin;
struct KtOnlineParamModel;
struct ScoreLog;
struct WordDyeParam;
struct TestChar;
struct CharScoreUp;
struct TestSubject;

// Speed and volume levels of the scoring code.
class TestUtils {
public:
    // Level 0 to 4 of an item's reading speed: mix type 1 against "test_speed_dividers_12",
    // otherwise question index 0 to 3 against "test_speed_dividers_1" to "_4", any other index
    // against "31_36_67_80". Dividers that are not four whole numbers read their built-in value.
    static int getSpeedLevel(int64_t speed, int64_t mixType, int64_t questionIndex,
                             const KtOnlineParamModel& engine);
    // The score less the "score_sub_speed_list" deduction of the speed's level, at least 0; a
    // list without exactly five values deducts nothing, and a score of 0 stays 0. The
    // "语速扣分" entry goes to the mock-exam state's log.
    static double calculateSpeedScore(int64_t speed, int64_t mixType, int64_t questionIndex,
                                      double score, const KtOnlineParamModel& engine);
    // Level 0 to 3 of a volume against the stored "test_volume_dividers" (three whole numbers
    // joined by "_"; "15_35_60" while nothing is stored). Throws std::invalid_argument for a
    // text without three whole numbers.
    static int getVolumeLevel(int64_t volume, const QString& volumeDividers);
    // The percentage of other users a score beats, drawn afresh within the score's grade band:
    // 11 to 30 below 70 up to 98 or 99 below 100, and 99 from 100.
    static int64_t defeatNum(double score, const RandomSource& chance = RandomSource::system());
    // The upload record of one scored character; absent scores as 0, an absent character "".
    static CharScoreUp char2scoreUp(const TestChar& testChar);
    // Gaps between neighbouring marks of the item longer than the "pauseInterval" of the
    // remote text "topic_test_invalid_words"; pairs with a missing time are skipped. Throws
    // JsonConvertError when the text is not a usable JSON object.
    static int64_t calStopCount(const TestSubject& item, const QString& topicTestInvalidWords);
    // The seconds of the gaps of 3000 ms or more between neighbouring spoken characters
    // (punctuation and empty characters left out); pairs with a missing time are skipped.
    static double calStopTime(const std::vector<TestChar>& chars);
    // The spoken characters scored above 0, punctuation left out.
    static int64_t calReadCount(const std::vector<TestChar>& chars);

    // Scored characters, polyphones and tone strings.

    // The syllable with the tone mark of `tone` (1 to 4) and ü for "v": ("lve", 4) -> "lüè",
    // ("liu", 2) -> "liú". No tone, 0 or a tone above 4 leaves it unmarked.
    static QString signPinyin(const QString& syllable, std::optional<int64_t> tone);
    // The colouring and weighting record from the engine parameters. Throws
    // std::invalid_argument when a parameter has fewer parts than read or a part is no number.
    static WordDyeParam getWordDyeParam(const KtOnlineParamModel& engine);
    // The 37 marks that a mark's word is tested against to skip punctuation.
    static const QStringList& getPunctuations();
    // The two tone digits of a two-syllable pinyin ("nǐ,hǎo" -> "33"); "" otherwise.
    static QString getToneStr(const std::optional<QString>& pinyin);
    // The numbered syllables joined without separator ("zhōng,guó" -> "zhong1guo2"); " " for
    // none.
    static QString getPinNum(const std::optional<QString>& pinyin);

    // The readings of polyphonic characters (791 rows) and words (92 rows), in table order.
    static const std::vector<CharacterPinyin>& charactersAndPinyins();
    static const std::vector<CharacterPinyin>& polyphonicWords();
    struct CharacterPinyinMatch {
        bool matched = false;
        CharacterPinyin data;
    };
    // Rewrites each pin's preset reading to the listed reading the engine heard; an unlisted
    // single-character reading gets the character's first reading and a tone score scaled by
    // "tone_score_ratio". Errors are logged and end the correction; earlier changes stay.
    static void processPolyphoneResult(const std::vector<std::shared_ptr<DyeWordPin>>& pins,
                                       std::vector<TestChar>& chars,
                                       const KtOnlineParamModel& engine);
    // Whether the character table lists the text.
    static bool haveMoreCharacter(const QString& text);
    // The row of the character whose reading is the syllable, else its first row. The
    // character must be in the table.
    static CharacterPinyinMatch findCharacterPinyin(const QString& character,
                                                    const QString& syllable);
    // The readings of a character (one character) or a word (longer texts), in table order.
    static QStringList getAllPinyins(const QString& text);
};
