#pragma once

#include <cstdint>

#include <QString>

struct KtOnlineParamModel;
struct TestChar;
struct CharScoreUp;
struct TestSubject;

// Speed and volume levels of the scoring code.
class TestUtils {
public:
    // Level 0 to 4 of an item's reading speed: mix type 1 against "test_speed_dividers_12",
    // otherwise question index 0 to 3 against "test_speed_dividers_1" to "_4", any other index
    // against "31_36_67_80".
    static int getSpeedLevel(int64_t speed, int64_t mixType, int64_t questionIndex,
                             const KtOnlineParamModel& engine);
    // The score less the "score_sub_speed_list" deduction of the speed's level, at least 0; a
    // list without exactly five values deducts nothing, and a score of 0 stays 0.
    static double calculateSpeedScore(int64_t speed, int64_t mixType, int64_t questionIndex,
                                      double score, const KtOnlineParamModel& engine);
    // Level 0 to 3 of a volume against the stored "test_volume_dividers" (three whole numbers
    // joined by "_"; "15_35_60" while nothing is stored). Throws std::invalid_argument for a
    // text without three whole numbers.
    static int getVolumeLevel(int64_t volume, const QString& volumeDividers);
    // The upload record of one scored character; absent scores as 0, an absent character "".
    static CharScoreUp char2scoreUp(const TestChar& testChar);
    // Gaps between neighbouring marks of the item longer than the "pauseInterval" of the
    // remote text "topic_test_invalid_words"; pairs with a missing time are skipped. Throws
    // JsonConvertError when the text is not a usable JSON object.
    static int64_t calStopCount(const TestSubject& item, const QString& topicTestInvalidWords);
};
