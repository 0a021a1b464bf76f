#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "utils/random_source.h"

struct KtOnlineParamModel;
struct ScoreLog;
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
    // list without exactly five values deducts nothing, and a score of 0 stays 0. The
    // "语速扣分" entry goes to the mock-exam state's list when there is one.
    static double calculateSpeedScore(int64_t speed, int64_t mixType, int64_t questionIndex,
                                      double score, const KtOnlineParamModel& engine,
                                      std::vector<ScoreLog>* examScoreLog = nullptr);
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
};
