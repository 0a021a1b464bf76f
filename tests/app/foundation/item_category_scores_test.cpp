/*
 * Checks how the per-character scores of marked words become the six special-item scores of a
 * paper. Tests build marks with specialPin, run them through
 * PhonemeUtils::getSpecialScoreByDyeWordPins and compare each group with the converted average of
 * the characters expected in it. Expected values mostly come from the same conversion function, so
 * these tests check grouping and averaging, while one test pins the conversion to plain numbers.
 * The calculation log is shared static state, so the fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/article_pause_model.h"
#include "entity/core_algorithm_model.h"
#include "entity/dye_word_pin.h"
#include "entity/kt_online_param_model.h"
#include "new/model/get_info_model.h"
#include "support/clog_tail.h"
#include "utils/core_algorithm_util.h"
#include "utils/score_result/phoneme_utils.h"

namespace {

// Builds one mark. The three score texts are comma-separated lists with one entry per character,
// so "90,80" gives the first character 90 and the second 80.
std::shared_ptr<DyeWordPin> specialPin(const char* word, const char* pinyin, int64_t sub,
                                       double score, const char* consonant, const char* rhyme,
                                       const char* tone) {
    auto pin = std::make_shared<DyeWordPin>(
        DyeWordPin::fromWordAndPinyin(QString::fromUtf8(word), QString::fromUtf8(pinyin)));
    pin->sub = sub;
    pin->score = score;
    pin->consonantScore = QString::fromUtf8(consonant);
    pin->rhymeScore = QString::fromUtf8(rhyme);
    pin->toneScore = QString::fromUtf8(tone);
    return pin;
}

class SpecialItemScoresTest : public ::testing::Test {
protected:
    // Cleared on both sides: entries left by an earlier test would break the checks on the log's
    // front and back, and entries left here could reach other tests in the process.
    SpecialItemScoresTest() { CoreAlgorithmUtil::calculationLog.clear(); }
    ~SpecialItemScoresTest() override { CoreAlgorithmUtil::calculationLog.clear(); }

    ScoringInputs inputs() const { return {core, engine, user, pauses}; }
    // Turns a plain group average into the score expected on the paper. Tones take a different
    // conversion from initials and finals, hence the flag.
    double converted(bool isTone, double average) const {
        return PhonemeUtils::calcPhonemeScore2Float(isTone, QString(), average, core, user);
    }
    AiPaper scored(const DyeWordPinList& pins) const {
        AiPaper paper;
        PhonemeUtils::getSpecialScoreByDyeWordPins(pins, paper, inputs());
        return paper;
    }

    CoreAlgorithmModel core = CoreAlgorithmModel::builtIn();
    KtOnlineParamModel engine;
    UserInfo user;
    std::vector<ArticlePauseModelData> pauses;
};

// Worked through: initials (90 + 80) / 2 = 85, finals (70 + 60) / 2 = 65. The tone score 0 is left
// out of its average, which would otherwise be 42.5 instead of 85.
TEST_F(SpecialItemScoresTest, AWordAddsEachCharactersInitialFinalAndTone) {
    // n 90 and h 80 to n/l/h/f, the finals i 70 and ao 60 to the others, only the tone 85.
    const AiPaper paper = scored({specialPin("你好", "nǐ,hǎo", 1, 80, "90,80", "70,60", "0,85")});
    EXPECT_EQ(paper.nlhfScore, converted(false, 85));
    EXPECT_EQ(paper.otherScore, converted(false, 65));
    EXPECT_EQ(paper.toneScore, converted(true, 85));
    // Groups without characters get the converted score of 0.
    EXPECT_EQ(paper.zcsScore, converted(false, 0));
    EXPECT_EQ(paper.jqxScore, 0.0);
    EXPECT_EQ(paper.nasalScore, converted(false, 0));
}

// Whether a mark counts depends on its sub value. With sub 0 a score of 3 is dropped and 5 is
// kept. With sub 2 a score of 0 can still count, and the initial's score decides: 4 is dropped, 50
// is kept. A negative score drops the mark even with an initial of 60. With sub 7 a score of 1 is
// enough.
TEST_F(SpecialItemScoresTest, MarksThatAreNotReadOrNotCharactersAreSkipped) {
    const struct {
        const char* what;
        std::shared_ptr<DyeWordPin> pin;
        bool counted;
    } cases[] = {
        {"score below the loss", specialPin("山", "shān", 0, 3, "50", "50", "50"), false},
        {"score at the loss", specialPin("山", "shān", 0, 5, "50", "50", "50"), true},
        {"passage, silent initial", specialPin("山", "shān", 2, 0, "4", "50", "50"), false},
        {"passage, heard initial", specialPin("山", "shān", 2, 0, "50", "50", "50"), true},
        {"passage, negative score", specialPin("山", "shān", 2, -1, "60", "50", "50"), false},
        {"a comma", specialPin("，", "", 0, 90, "50", "50", "50"), false},
        {"a Latin word", specialPin("shan", "shān", 0, 90, "50", "50", "50"), false},
        {"a character and a full stop", specialPin("山。", "shān", 1, 90, "50", "50", "50"), false},
        {"a part of its own", specialPin("山", "shān", 7, 1, "50", "50", "50"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AiPaper paper = scored({c.pin});
        // The syllable shān feeds two groups, its initial the zcs score and its final the nasal
        // score. Checking both shows that a skipped mark is dropped as a whole, not just in one
        // part.
        EXPECT_EQ(paper.zcsScore, converted(false, c.counted ? 50 : 0));
        EXPECT_EQ(paper.nasalScore, converted(false, c.counted ? 50 : 0));
    }
    // A missing tone list drops the whole mark: even the initial's 50 does not reach its group.
    auto noTone = specialPin("山", "shān", 0, 90, "50", "50", "50");
    noTone->toneScore.reset();
    EXPECT_EQ(scored({noTone}).zcsScore, converted(false, 0));
}

// Initials and finals are looked up in one table, and group 4 takes members of both kinds, such as
// the initial of kan and the final of zhi. The final of yue is in no group, so a syllable may
// count with its initial alone.
TEST_F(SpecialItemScoresTest, SyllablesFallIntoTheirGroups) {
    const QHash<QString, int> groups = PhonemeUtils::getSpecialType();
    const struct {
        const char* syllable;
        int initialGroup;  // -1: in no group
        int finalGroup;
    } cases[] = {
        {"kan", 4, 1}, {"yuan", 4, 1}, {"dun", 4, 1}, {"wen", 4, 1},   {"lve", 2, 4},
        {"you", 4, 4}, {"yue", 4, -1}, {"zhi", 0, 4}, {"qiong", 3, 1}, {"a", -1, 4},
    };
    for (const auto& c : cases) {
        // QStringList::value returns a default string for a missing index, so a short pair cannot
        // cause a read past the end here.
        const QStringList pair = PhonemeUtils::getConsonantRhymePair(QString::fromUtf8(c.syllable));
        EXPECT_EQ(groups.value(pair.value(0), -1), c.initialGroup) << c.syllable;
        EXPECT_EQ(groups.value(pair.value(1), -1), c.finalGroup) << c.syllable;
    }
    // The hash holds a key once, so an entry listed in two groups would make the total smaller
    // than this sum of 59.
    EXPECT_EQ(groups.size(), 7 + 16 + 4 + 3 + 29);
}

TEST_F(SpecialItemScoresTest, ConversionsAndTheirLog) {
    // The exact result is 81.34. This variant gives the whole number 81, while
    // calcPhonemeScore2Float below keeps the decimals.
    EXPECT_EQ(PhonemeUtils::calcPhonemeScore(true, 90, core, user), 81);  // (90 - 7) * 0.98
    // A NaN average converts like 0, so an undefined average does not spread into the result.
    EXPECT_EQ(PhonemeUtils::calcPhonemeScore(false, std::nan(""), core, user),
              PhonemeUtils::calcPhonemeScore(false, 0, core, user));
    EXPECT_TRUE(CoreAlgorithmUtil::calculationLog.empty());  // without needLog

    EXPECT_EQ(
        PhonemeUtils::calcPhonemeScore2Float(true, QStringLiteral("toneScore"), 90, core, user),
        81.34);
    ASSERT_FALSE(CoreAlgorithmUtil::calculationLog.empty());
    // The log has to open with the entry naming the score and its input and close with the
    // coefficient step, which also records the online parameter it used.
    EXPECT_EQ(CoreAlgorithmUtil::calculationLog.front().title, QStringLiteral("专项分开始扣分"));
    EXPECT_EQ(CoreAlgorithmUtil::calculationLog.front().detail.json(),
              nlohmann::ordered_json::array({"scoreName=toneScore", "score=90.0"}));
    EXPECT_EQ(CoreAlgorithmUtil::calculationLog.back().title, QStringLiteral("声调专项分系数扣分"));
    EXPECT_EQ(CoreAlgorithmUtil::calculationLog.back().onlineParam,
              QStringLiteral("specialItemToneParams"));

    // A paper logs its six scores in the written order.
    CoreAlgorithmUtil::calculationLog.clear();
    // Even a paper without marks converts and logs all six scores. Filtering by the opening title
    // leaves one entry per score, and the first detail item carries its name.
    scored({});
    QStringList names;
    for (const ScoreLog& entry : CoreAlgorithmUtil::calculationLog) {
        if (entry.title == QStringLiteral("专项分开始扣分")) {
            names.append(QString::fromStdString(entry.detail.json()[0].get<std::string>()));
        }
    }
    EXPECT_EQ(names,
              (QStringList{"scoreName=zcsScore", "scoreName=nasalScore", "scoreName=nlhfScore",
                           "scoreName=jqxScore", "scoreName=toneScore", "scoreName=otherScore"}));
}

// The first mark is valid and the second has an initial score that is not a number. Scores must
// therefore be stored on the paper only after all marks have been read; storing them along the way
// would leave a half-updated paper behind the exception.
TEST_F(SpecialItemScoresTest, AFailureLeavesAllSixScoresAsTheyWere) {
    AiPaper paper;
    paper.zcsScore = paper.nasalScore = paper.nlhfScore = paper.jqxScore = 12.5;
    paper.toneScore = paper.otherScore = 12.5;
    const DyeWordPinList pins = {specialPin("山", "shān", 0, 90, "50", "50", "50"),
                                 specialPin("好", "hǎo", 0, 90, "high", "50", "50")};
    EXPECT_THROW(PhonemeUtils::getSpecialScoreByDyeWordPins(pins, paper, inputs()),
                 std::invalid_argument);
    for (const auto& field : {paper.zcsScore, paper.nasalScore, paper.nlhfScore, paper.jqxScore,
                              paper.toneScore, paper.otherScore}) {
        EXPECT_EQ(field, 12.5);
    }
}

TEST_F(SpecialItemScoresTest, ShortListsAreLoggedAndNeverReadPastTheirEnd) {
    // Set up before scoring, so that the lines logged during the call are there to be searched.
    const ClogTail tail;
    // The third character has no scores; the first two still count.
    const AiPaper paper =
        scored({specialPin("山水画", "shān,shuǐ,huà", 1, 80, "50,70", "60,80", "90,90")});
    // Both scored characters have the initial sh, so the average is (50 + 70) / 2 = 60. Counting
    // the third character as 0 in this group would give 40.
    EXPECT_EQ(paper.zcsScore, converted(false, 60));
    EXPECT_EQ(tail.linesWith(QStringLiteral("[SpecialScoreBounds][lengthMismatch]")),
              QStringList{QStringLiteral(
                  "[SpecialScoreBounds][lengthMismatch] word=山水画 sub=1 wordLength=3 "
                  "pinLength=3 consonantScoreLength=2 rhymeScoreLength=2 toneScoreLength=2 "
                  "pinyin=shān,shuǐ,huà consonantScore=50,70 rhymeScore=60,80 toneScore=90,90 "
                  "score=80.0 dye=null pinDye=null")});
    const QStringList overflow =
        tail.linesWith(QStringLiteral("[SpecialScoreBounds][willOverflow]"));
    // Three lists are too short for the third character, yet one line is written for it. The index
    // is zero-based, so 2 means the third character.
    ASSERT_EQ(overflow.size(), 1);
    EXPECT_TRUE(overflow[0].startsWith(QStringLiteral(
        "[SpecialScoreBounds][willOverflow] word=山水画 sub=1 index=2 wordLength=3")));
}

// The same marks are scored before and after another paper. If sums or counts survived a call, the
// second zcs average would become (80 + 40) / 2 = 60 instead of 80, and the tone average 75
// instead of 90.
TEST_F(SpecialItemScoresTest, APaperDependsOnItsOwnMarksAlone) {
    const DyeWordPinList first = {specialPin("山", "shān", 0, 90, "40", "50", "60")};
    const DyeWordPinList second = {specialPin("找", "zhǎo", 0, 90, "80", "70", "90")};
    const AiPaper alone = scored(second);
    scored(first);
    const AiPaper after = scored(second);
    EXPECT_EQ(after.zcsScore, alone.zcsScore);
    EXPECT_EQ(after.toneScore, alone.toneScore);
    EXPECT_EQ(after.otherScore, alone.otherScore);
}

}  // namespace
