/*
 * Checks how scores and speeds become the figures shown for a test: the share of people beaten,
 * speed levels 0 to 4, the course speed score and the phoneme averages. Chance is handed in as a
 * RandomSource so that draws can be fixed, and dividers come from a KtOnlineParamModel as texts of
 * four numbers joined by underscores. PhonemeUtils and PhonemeUtil are different classes that
 * choose their dividers differently, so their names must not be swapped.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "entity/kt_online_param_model.h"
#include "new/model/test_result_model.h"
#include "new/model/test_word_result_model.h"
#include "new/utils/phoneme_util.h"
#include "utils/random_source.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/test/test_utils.h"

namespace {

// Returns the same draw every time, which makes the result of defeatNum exact.
class FixedChance : public RandomSource {
public:
    explicit FixedChance(double value) : value_(value) {}
    double nextDouble() const override { return value_; }

private:
    double value_;
};

// The rows fit low + floor(draw × width) within each band. Below 70 the band is 11 to 30, so a
// draw of 0.5 gives 11 + floor(0.5 × 20) = 21. A draw of 0 pins the lower end and 0.999999 the
// upper one. Scores of 100 and above give 99 whatever the draw.
TEST(ScoringLevelsDefeatTest, EachGradeBandDrawsWithinItsRange) {
    const struct {
        double score;
        double draw;
        int64_t percent;
    } cases[] = {
        {0, 0.5, 21},          {69.9, 0, 11},         {69.9, 0.999999, 30},  {70, 0, 61},
        {79.99, 0.999999, 70}, {80, 0, 81},           {86.99, 0.999999, 85}, {87, 0, 86},
        {91.99, 0.999999, 90}, {92, 0, 91},           {96.99, 0.999999, 95}, {97, 0, 98},
        {97, 0.5, 99},         {99.99, 0.999999, 99}, {100, 0, 99},          {100, 0.999999, 99},
        {120, 0.3, 99},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TestUtils::defeatNum(c.score, FixedChance(c.draw)), c.percent)
            << c.score << " " << c.draw;
    }
}

// Without a source argument the draw is not fixed, so just the band can be checked, over repeated
// calls. A score of 100 leaves no room for chance.
TEST(ScoringLevelsDefeatTest, TheMachinesChanceStaysInTheBand) {
    for (int i = 0; i < 50; ++i) {
        const int64_t low = TestUtils::defeatNum(69.9);
        EXPECT_GE(low, 11);
        EXPECT_LE(low, 30);
        EXPECT_EQ(TestUtils::defeatNum(100), 99);
    }
}

// Dividers that tell the keys apart: the level is 2 only against the key meant.
KtOnlineParamModel levelsEngine() {
    KtOnlineParamModel engine;
    // A speed of 125 is level 2 against 110_120_130_140, but 4 against this row and 0 against
    // 210_220_230_240, so reading the wrong key shows up as a wrong level.
    engine.test_speed_dividers_1 = QStringLiteral("10_20_30_40");
    engine.test_speed_dividers_2 = QStringLiteral("110_120_130_140");
    engine.test_speed_dividers_3 = QStringLiteral("210_220_230_240");
    engine.test_speed_dividers_4 = QStringLiteral("310_320_330_340");
    engine.test_speed_dividers_12 = QStringLiteral("410_420_430_440");
    return engine;
}

// The level is the number of dividers strictly below the speed. Against 31_36_67_80, 31 gives 0,
// 32 gives 1, 80 gives 3 and 81 gives 4. Mix type 1 reads test_speed_dividers_12 whatever the
// question index; otherwise indexes 0 to 3 choose keys 1 to 4.
TEST(ScoringLevelsSpeedTest, ItemLevelsReadTheDividersOfTheirQuestion) {
    const KtOnlineParamModel engine = levelsEngine();
    const struct {
        int64_t mixType;
        int64_t questionIndex;
        int64_t speed;
        int level;
    } cases[] = {
        {1, 1, 425, 2}, {1, 3, 425, 2}, {0, 0, 25, 2},   {0, 1, 125, 2},
        {0, 2, 225, 2}, {0, 3, 325, 2}, {2, 1, 125, 2},  // only mix type 1 is mixed
        {0, 4, 50, 2},  {0, -1, 50, 2},                  // other questions: "31_36_67_80"
        {0, 4, 31, 0},  {0, 4, 32, 1},  {0, 4, 80, 3},   {0, 4, 81, 4},
        {0, 0, 0, 0},   {1, 1, 0, 0},   {0, 0, 1000, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TestUtils::getSpeedLevel(c.speed, c.mixType, c.questionIndex, engine), c.level)
            << c.mixType << " " << c.questionIndex << " " << c.speed;
    }
}

TEST(ScoringLevelsSpeedTest, PartLevelsReadTheDividersOfTheirPart) {
    const KtOnlineParamModel engine = levelsEngine();
    // Indexes 4 and -1 fall back to the first part's dividers here, unlike the item levels, which
    // use built-in ones for other questions.
    const std::pair<int64_t, int64_t> indexSpeed[] = {{0, 25},  {1, 125}, {2, 225},
                                                      {3, 325}, {4, 25},  {-1, 25}};
    for (const auto& [index, speed] : indexSpeed) {
        EXPECT_EQ(PhonemeUtils::getSpeedLevel(speed, index, engine), 2) << index;
    }
    EXPECT_EQ(PhonemeUtils::getSpeedLevel(0, 1, engine), 0);
    // This class takes no part index and reads the second part's dividers.
    EXPECT_EQ(PhonemeUtil::getSpeedLevel(125, engine), 2);
    EXPECT_EQ(PhonemeUtil::getSpeedLevel(141, engine), 4);

    // The built-in dividers of the second part: "40_55_100_130".
    const std::pair<int64_t, int> builtIn[] = {{40, 0}, {41, 1}, {55, 1}, {100, 2}, {131, 4}};
    for (const auto& [speed, level] : builtIn) {
        EXPECT_EQ(PhonemeUtil::getSpeedLevel(speed, KtOnlineParamModel{}), level) << speed;
    }
}

TEST(ScoringLevelsSpeedTest, MalformedDividersReachTheCaller) {
    KtOnlineParamModel engine;
    // Three numbers instead of four are refused just as a part that is not a number is. Index 2
    // reads this key.
    engine.test_speed_dividers_3 = QStringLiteral("1_2_3");
    EXPECT_THROW(PhonemeUtils::getSpeedLevel(50, 2, engine), std::invalid_argument);
    // The second key has to be the broken one, as it is the one PhonemeUtil reads.
    engine.test_speed_dividers_2 = QStringLiteral("40_x_100_130");
    EXPECT_THROW(PhonemeUtil::getSpeedLevel(50, engine), std::invalid_argument);
}

// Parts one to three score 100 each at these speeds. The fourth, at 240, scores 220 / 240 × 100,
// about 91.67. It is left out until topicChoose is 1, and then the average over four parts is
// about 97.92.
TEST(ScoringLevelsCourseTest, SpeedScoreCountsTheTopicPartOnlyWhenChosen) {
    TestResultData result;
    result.speed1 = 48;
    result.speed2 = 70;
    result.speed3 = 180;
    result.speed4 = 240;
    EXPECT_DOUBLE_EQ(PhonemeUtil::calculateSpeedScore(result), 100);
    result.topicChoose = 1;
    EXPECT_DOUBLE_EQ(PhonemeUtil::calculateSpeedScore(result), (300 + 220.0 / 240 * 100) / 4);
}

TestWordResultArticleResult levelsCharacter(std::optional<double> co, std::optional<double> rh,
                                            std::optional<double> to) {
    TestWordResultArticleResult character;
    character.consonantScore = co;
    character.rhymeScore = rh;
    character.toneScore = to;
    return character;
}

// An absent score is left out of the divisor as well as the sum: the rhyme average is 70 / 1, not
// 70 / 2, and the consonant average is (80 + 90) / 2 = 85. A part with no score at all still has
// its key, with 0.
TEST(ScoringLevelsCourseTest, PhonemeAveragesCountOnlyPresentScores) {
    TestWordResultModel result;
    result.wordResult = {levelsCharacter(80, 70, std::nullopt),
                         levelsCharacter(90, std::nullopt, std::nullopt)};
    const auto scores = PhonemeUtil::calculatePhonemeScores(result);
    EXPECT_EQ(scores.keys(), (QList<QString>{"consonant", "rhyme", "tone"}));
    EXPECT_DOUBLE_EQ(scores.value("consonant"), 85);
    EXPECT_DOUBLE_EQ(scores.value("rhyme"), 70);
    EXPECT_DOUBLE_EQ(scores.value("tone"), 0);
}

// The first filled list wins in the order topic, article, term, word, and the others are ignored.
// Each list has its own value, so a mix would be noticed: averaging the four would give 25, not
// 40.
TEST(ScoringLevelsCourseTest, PhonemeAveragesChooseOneList) {
    const auto word = levelsCharacter(10, 10, 10);
    const auto term = levelsCharacter(20, 20, 20);
    const auto article = levelsCharacter(30, 30, 30);
    const auto topic = levelsCharacter(40, 40, 40);
    const struct {
        bool word, term, article, topic;
        double average;
    } cases[] = {
        {true, true, true, true, 40},    {true, false, false, true, 40},
        {true, true, true, false, 30},   {true, false, true, false, 30},
        {true, true, false, false, 20},  {false, true, false, false, 20},
        {true, false, false, false, 10}, {false, false, false, false, 0},
    };
    for (const auto& c : cases) {
        const auto listOf = [](bool filled, const TestWordResultArticleResult& character) {
            return filled ? std::vector{character} : std::vector<TestWordResultArticleResult>{};
        };
        TestWordResultModel result;
        result.wordResult = listOf(c.word, word);
        result.termResult = listOf(c.term, term);
        result.articleResult = listOf(c.article, article);
        result.topicResult = listOf(c.topic, topic);
        const auto scores = PhonemeUtil::calculatePhonemeScores(result);
        for (const char* key : {"consonant", "rhyme", "tone"}) {
            EXPECT_DOUBLE_EQ(scores.value(key), c.average)
                << key << " " << c.word << c.term << c.article << c.topic;
        }
    }
}

}  // namespace
