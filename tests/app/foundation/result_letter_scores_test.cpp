/*
 * Checks two ways of averaging a pinyin letter's scores over a list of marks: a plain average, and
 * the compare course's, which also passes through the special-item conversion. The tests build
 * their marks by hand and, but for the zero-initial one, ask plain() and compared() about the same
 * letters, so that the points where the two part stand side by side. Expected compare values are
 * mostly written as converted() of a raw average, which ties them to calcPhonemeScore; the literal
 * 83 anchors that conversion.
 */
#include <gtest/gtest.h>

#include <vector>

#include "entity/article_pause_model.h"
#include "entity/core_algorithm_model.h"
#include "entity/kt_online_param_model.h"
#include "foundation/result_statistics_fixture.h"
#include "new/model/get_info_model.h"
#include "support/clog_tail.h"
#include "utils/core_algorithm_util.h"

namespace {

class ResultLetterScoresTest : public ::testing::Test {
protected:
    // calculationLog is static and outlives the fixture object, so it is emptied on both sides of
    // a test to keep entries from carrying over.
    ResultLetterScoresTest() { CoreAlgorithmUtil::calculationLog.clear(); }
    ~ResultLetterScoresTest() override { CoreAlgorithmUtil::calculationLog.clear(); }

    double plain(const char* letter, const DyeWordPinList& pins, bool includeZeroInitial = false) {
        return PhonemeUtils::getAverageScoreByLetters(QString::fromUtf8(letter), pins, engine,
                                                      includeZeroInitial);
    }
    double compared(const char* letter, const DyeWordPinList& pins) {
        return PhonemeUtils::getAverageScoreByLettersByCompare(QString::fromUtf8(letter), pins,
                                                               {core, engine, user, pauses});
    }
    // The special-item score of an average as the compare course shows it.
    double converted(double average) {
        // False picks the conversion for initials and finals, true the one for tones.
        return double(PhonemeUtils::calcPhonemeScore(false, average, core, user));
    }

    CoreAlgorithmModel core = CoreAlgorithmModel::builtIn();
    KtOnlineParamModel engine;
    UserInfo user;
    std::vector<ArticlePauseModelData> pauses;
};

TEST_F(ResultLetterScoresTest, EachAverageSpellsTheLetterItsOwnWay) {
    // Total and tone scores are the same throughout, so a result depends on the initial and final
    // columns alone. For "ü" the plain 60 comes from lǜ, while the compared 75 is (70 + 80) / 2
    // from jū and lù.
    const DyeWordPinList marks{
        statisticsMark("绿", "lǜ", 0, 80, "90", "60", "80"),
        statisticsMark("居", "jū", 0, 80, "90", "70", "80"),
        statisticsMark("路", "lù", 0, 80, "90", "80", "80"),
        statisticsMark("军", "jūn", 0, 80, "90", "64", "80"),
        statisticsMark("云", "yún", 0, 80, "50", "72", "80"),
        statisticsMark("关", "guān", 0, 80, "90", "90", "80"),
        statisticsMark("捐", "juān", 0, 80, "90", "40", "80"),
        statisticsMark("山川", "shān,chuān", 1, 80, "70,75", "60,80", "80,80"),
    };
    const struct {
        const char* letter;
        double plain;     // "ü" compared as "v"
        double compared;  // "ün" as "vn", any other "ü" as "u"
    } cases[] = {
        {"ü", 60, converted(75)},        // lǜ / jū and lù
        {"u\u0308", 60, converted(75)},  // the same letter written with a combining mark
        {"ün", 68, converted(68)},       // jūn and yún
        {"üan", 40, converted(85)},      // juān / guān and chuān
        {"an", 60, converted(60)},      {"uan", 85, converted(85)},  // guān and chuān, never juān
        {"sh", 70, converted(70)},      {"zh", 0, 0},
    };
    // For "ün" both ways reach (64 + 72) / 2 = 68; for "üan" they part, 40 from juān against (90 +
    // 80) / 2 = 85.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(plain(c.letter, marks), c.plain) << c.letter;
        EXPECT_DOUBLE_EQ(compared(c.letter, marks), c.compared) << c.letter;
    }
    // The compare course's figure of an average of 90 with the built-in parameters.
    EXPECT_DOUBLE_EQ(compared("an", {statisticsMark("安", "ān", 0, 80, "90", "90", "90")}), 83);
}

TEST_F(ResultLetterScoresTest, ZeroInitialsCountOnlyWhenAskedFor) {
    const DyeWordPinList marks{statisticsMark("鱼", "yú", 0, 80, "70", "75", "80"),
                               statisticsMark("一", "yī", 0, 80, "90", "75", "80"),
                               statisticsMark("我", "wǒ", 0, 80, "60", "75", "80")};
    EXPECT_DOUBLE_EQ(plain("y", marks), 0);
    // (70 + 90) / 2 from the initial scores of yú and yī; without the flag the same marks are
    // passed over although they carry scores.
    EXPECT_DOUBLE_EQ(plain("y", marks, true), 80);
    EXPECT_DOUBLE_EQ(plain("w", marks, true), 60);
}

TEST_F(ResultLetterScoresTest, WhichMarksCount) {
    const struct {
        const char* what;
        std::shared_ptr<DyeWordPin> pin;
        double plain;
        double compared;
    } cases[] = {
        {"a mark read", statisticsMark("山", "shān", 0, 80, "70", "70", "70"), 70, converted(70)},
        {"a blank initial entry counts 0",
         statisticsMark("山川", "shān,chuān", 1, 80, ",70", "70,70", "70,70"), 0, converted(0)},
        {"a score that is no number counts 0 in the plain average",
         statisticsMark("山", "shān", 0, 80, "loud", "70", "70"), 0, 0},
        {"below the loss score", statisticsMark("山", "shān", 0, 3, "70", "70", "70"), 0,
         converted(70)},
        {"the passage, outside the statistics' parts",
         statisticsMark("山", "shān", 2, 80, "70", "70", "70"), 0, converted(70)},
        {"scored 0", statisticsMark("山", "shān", 1, 0, "70", "70", "70"), 0, 0},
        {"without a tone score", statisticsMark("山", "shān", 0, 80, "70", "70", ""), 0,
         converted(70)},
        {"a short score list gives its complete syllables",
         statisticsMark("山水", "shān,shuǐ", 1, 80, "70", "70", "70,70"), 70, 0},
    };
    // In the last row the plain average keeps shān's 70 and leaves shuǐ out; a missing entry
    // counted as 0 would pull it down to 35. The compare average gives 0 for the same mark.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(plain("sh", {c.pin}), c.plain);
        EXPECT_DOUBLE_EQ(compared("sh", {c.pin}), c.compared);
    }
}

TEST_F(ResultLetterScoresTest, AMarkWithoutAScoreMakesEveryComparedLetterZero) {
    // The compare average reports the missing score through the log and still returns 0, so the
    // return value alone does not tell this from a letter that was not found.
    const ClogTail log;
    auto unscored = statisticsMark("山", "shān", 0, std::nullopt, "70", "70", "70");
    const DyeWordPinList marks{statisticsMark("安", "ān", 0, 80, "90", "90", "90"), unscored};
    EXPECT_DOUBLE_EQ(compared("an", marks), 0);
    EXPECT_FALSE(
        log.linesWith(QStringLiteral("getAverageScoreByLettersByCompare error: ")).isEmpty());
    // (90 + 70) / 2: an absent total score does not exclude the mark here, while a total of 3 or 0
    // does.
    EXPECT_DOUBLE_EQ(plain("an", marks), 80);  // the plain average reads it
}

}  // namespace
