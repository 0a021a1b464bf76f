/*
 * Checks that PhonemeUtil::totalScore turns a list of part speeds into a mean of scores out of
 * 100, where the position in the list picks the speed window.
 */
#include <gtest/gtest.h>

#include "new/utils/phoneme_util.h"

namespace {

TEST(PhonemeSpeedScoreTest, MeanOfThePartScoresAgainstTheirWindows) {
    // Above its window a part scores upper end / speed, below it speed / lower end: 60 against 51
    // gives 85, 23 against 46 gives 50.
    const struct {
        QList<int> speeds;
        double score;
    } cases[] = {
        {{48, 70, 180}, 100},
        {{60, 70, 180}, (51.0 / 60 * 100 + 200) / 3},  // 95: above the first window
        {{23, 70, 180}, (23.0 / 46 * 100 + 200) / 3},  // below the first window
        {{46, 75, 175, 220}, 100},                     // the window ends count as inside
        {{48, 70, 180, 240}, (300 + 220.0 / 240 * 100) / 4},
        {{48, 70, 180, 199}, (300 + 199.0 / 200 * 100) / 4},
        {{0, 70, 180}, 200.0 / 3},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(PhonemeUtil::totalScore(c.speeds), c.score) << c.speeds.size();
    }
    EXPECT_DOUBLE_EQ(PhonemeUtil::totalScore({60, 70, 180}), 95);
}

TEST(PhonemeSpeedScoreTest, OnlyThreeOrFourPartsAreScored) {
    // Five parts give 0 just as too few do; the extra part is not dropped.
    for (const QList<int>& speeds :
         {QList<int>{}, QList<int>{48}, QList<int>{48, 70}, QList<int>{48, 70, 180, 210, 50}}) {
        EXPECT_EQ(PhonemeUtil::totalScore(speeds), 0) << speeds.size();
    }
}

}  // namespace
