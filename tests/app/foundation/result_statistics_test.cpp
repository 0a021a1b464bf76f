/*
 * Checks the statistics of a scored paper from the single sums up to the finished map. classifyAll
 * adds up initials, finals and tones by slot and group; getSpecialScoreAndAiPaperPhonemeSub turns
 * such sums into group scores, lists the weak marks and adds the completeness and the finals of
 * multi-character marks. Most expectations are traced by hand from ScoredPaperFixture, so a
 * changed score there moves figures in several tests. The last test sends the same request through
 * ComputeManager and compares the result with the direct call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <QCoroTask>

#include "entity/article_pause_model.h"
#include "entity/core_algorithm_model.h"
#include "entity/kt_online_param_model.h"
#include "foundation/result_statistics_fixture.h"
#include "new/model/get_info_model.h"
#include "support/clog_tail.h"
#include "utils/compute_manager.h"
#include "utils/core_algorithm_util.h"
#include "utils/score_result/statistics_map_worker.h"

namespace {

class ResultStatisticsTest : public ::testing::Test {
protected:
    // The log is static state shared by the tests, so each starts and ends with it empty.
    ResultStatisticsTest() { CoreAlgorithmUtil::calculationLog.clear(); }
    ~ResultStatisticsTest() override { CoreAlgorithmUtil::calculationLog.clear(); }

    // Put together on each call, so a test changes engine or user first and then asks for the
    // inputs.
    ScoringInputs inputs() const { return {core, engine, user, pauses}; }
    PhonemeStatistics classified(const DyeWordPinList& pins, bool needAllSub = false) const {
        // The paper is the fixture's whatever pins are given, so the volume, speed and fluency
        // slots are filled even for a single mark.
        return PhonemeUtils::classifyAll(fixture.paper, pins, needAllSub, inputs());
    }
    // The whole-number special-item score the groups carry.
    int64_t groupScore(bool isTone, double average) const {
        // Rounded to a whole number, unlike syntheticAvgScores, which keep decimals: 250 / 4 - 7 =
        // 55.5 becomes 56 in a group.
        return PhonemeUtils::calcPhonemeScore(isTone, average, core, user);
    }

    ScoredPaperFixture fixture;
    CoreAlgorithmModel core = CoreAlgorithmModel::builtIn();
    KtOnlineParamModel engine;
    UserInfo user;
    std::vector<ArticlePauseModelData> pauses;
};

TEST_F(ResultStatisticsTest, ThePassSumsTheFirstTwoPartsByInitialFinalAndTone) {
    const PhonemeStatistics s = classified(fixture.marks());
    // Initials: 山 90, 女 85, 花 85, 知 70, 识 90, 窗 0, 户 80; 鱼 has no initial score and
    // 白 was lost; the erhua syllable has no initial.
    EXPECT_DOUBLE_EQ(s.syntheticScores[0], 500);
    EXPECT_EQ(s.syntheticCounts[0], 7);
    // Finals: 80, 70, 75, the erhua word's 90 and 60, 85, 95, 0, 70.
    EXPECT_DOUBLE_EQ(s.syntheticScores[1], 625);
    EXPECT_EQ(s.syntheticCounts[1], 9);
    // Tones: 70, 96, 88, 75 (not the erhua syllable), 90, 65, 0, 60.
    EXPECT_DOUBLE_EQ(s.syntheticScores[2], 544);
    EXPECT_EQ(s.syntheticCounts[2], 8);

    // Groups 0 to 5 are initials and 6 to 11 finals, in the order the result map lists them. The
    // finals add up to 395 + 90 + 80 + 0 = 565, which is 60 short of the total of 625: the
    // retroflex ending's 60 counts in the total but belongs to no group here.
    const struct {
        int group;
        double sum;
        int64_t count;
    } groups[] = {
        {0, 0, 0},  {2, 85, 1},  {3, 250, 4}, {5, 165, 2}, {6, 395, 5},
        {9, 90, 1}, {10, 80, 1}, {11, 0, 1},  {7, 0, 0},
    };
    for (const auto& g : groups) {
        EXPECT_DOUBLE_EQ(s.phonemeScores[g.group], g.sum) << "group " << g.group;
        EXPECT_EQ(s.phonemeCounts[g.group], g.count) << "group " << g.group;
    }
    // Slots 0 to 3 are the first to fourth tones and slot 4 is the neutral one. Slot 0 is 山 70, 花
    // 75, 知 90 and 窗 0; slot 4 is 识 65 and 户 60.
    const double toneSums[] = {235, 88, 96, 0, 125};
    const int64_t toneCounts[] = {4, 1, 1, 0, 2};
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_DOUBLE_EQ(s.toneScores[slot], toneSums[slot]) << "tone slot " << slot;
        EXPECT_EQ(s.toneCounts[slot], toneCounts[slot]) << "tone slot " << slot;
    }

    // Above the core score the special-item curve takes 7 off; tones keep 98 %.
    EXPECT_DOUBLE_EQ(s.syntheticAvgScores[0], 64.43);
    EXPECT_DOUBLE_EQ(s.syntheticAvgScores[1], 62.44);
    // 544 / 8 = 68, and the 7 comes off before the 98 % is taken: 61 * 0.98 = 59.78. The other
    // order would give 59.64.
    EXPECT_DOUBLE_EQ(s.syntheticAvgScores[2], 59.78);
    EXPECT_DOUBLE_EQ(s.syntheticAvgScores[3], 350.0 / 4);  // volumes 100, 80, 80, 90
    EXPECT_DOUBLE_EQ(s.syntheticAvgScores[4], 100);
    // (80 + 90 + 70 + 60) / 4, the topic's fluency included because topicChoose is 1.
    EXPECT_DOUBLE_EQ(s.syntheticAvgScores[5], 75);
}

TEST_F(ResultStatisticsTest, WhichPartsCountFollowsTheModeUnlessAllAreAskedFor) {
    const struct {
        const char* mode;
        bool needAllSub;
        double initials;  // slot 0 sum: the first two parts give 500, 我 88, 好 92
        int64_t count;
    } cases[] = {
        {"sub", false, 500, 7},
        {"sub3", false, 588, 8},
        {"all", false, 680, 9},
        {"sub", true, 680, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The engine parameters live as long as the test, so each row sets the mode anew. In the
        // last row the flag overrides "sub" and gives the same sum as "all".
        engine.result_phoneme_sub = QString::fromUtf8(c.mode);
        const PhonemeStatistics s = classified(fixture.marks(), c.needAllSub);
        EXPECT_DOUBLE_EQ(s.syntheticScores[0], c.initials);
        EXPECT_EQ(s.syntheticCounts[0], c.count);
    }
}

TEST_F(ResultStatisticsTest, SingleMarksAddWhatTheirScoresAllow) {
    const struct {
        const char* what;
        std::shared_ptr<DyeWordPin> pin;
        double initials, finals, tones;
        int64_t initialCount, finalCount, toneCount;
    } cases[] = {
        {"a word read: every syllable, zeros included",
         statisticsMark("你好", "nǐ,hǎo", 1, 75, "80,0", "90,70", "60,0"), 80, 160, 60, 2, 2, 2},
        {"a word scored 0 is not read",
         statisticsMark("你好", "nǐ,hǎo", 1, 0, "80,90", "90,70", "60,70"), 0, 0, 0, 0, 0, 0},
        {"a character without an initial score", statisticsMark("安", "ān", 0, 70, "0", "70", "90"),
         0, 70, 90, 0, 1, 1},
        {"commas around a word's score lists",
         statisticsMark("你好", "nǐ,hǎo", 1, 75, ",80,60,", ",90,70,", "60,70"), 140, 160, 130, 2,
         2, 2},
        {"a character without a tone score is left out",
         statisticsMark("安", "ān", 0, 70, "60", "70", ""), 0, 0, 0, 0, 0, 0},
        {"a passage mark in the first two parts' mode",
         statisticsMark("安", "ān", 2, 70, "60", "70", "80"), 0, 0, 0, 0, 0, 0},
    };
    // A zero is treated by the kind of mark: 好's 0 in a word that was read raises the count to 2,
    // while the character 安 with an initial score of 0 adds nothing to the initials. Commas at the
    // ends of a list are ignored, so ",80,60," is two scores. An absent tone score drops the
    // character from initials and finals too, not just from the tones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PhonemeStatistics s = classified({c.pin});
        EXPECT_DOUBLE_EQ(s.syntheticScores[0], c.initials);
        EXPECT_DOUBLE_EQ(s.syntheticScores[1], c.finals);
        EXPECT_DOUBLE_EQ(s.syntheticScores[2], c.tones);
        EXPECT_EQ(s.syntheticCounts[0], c.initialCount);
        EXPECT_EQ(s.syntheticCounts[1], c.finalCount);
        EXPECT_EQ(s.syntheticCounts[2], c.toneCount);
    }
}

TEST_F(ResultStatisticsTest, MalformedMarksStopTheirClassifierOrThePass) {
    // A short initial list ends the initials and finals, keeping what came before.
    const PhonemeStatistics shortList = classified(
        {fixture.shan, statisticsMark("你好", "nǐ,hǎo", 1, 75, "80", "90", "60,70"), fixture.nv});
    // 女's 85 is missing because the short list ended this classifier before it got there; the 80
    // read from the same word stays.
    EXPECT_DOUBLE_EQ(shortList.syntheticScores[0], 90 + 80);
    // Tones are classified on their own, so both syllables of the word and 女's 96 after it still
    // count.
    EXPECT_DOUBLE_EQ(shortList.syntheticScores[2], 70 + 60 + 70 + 96);

    // A tone list too short for the word gives its complete syllables.
    const PhonemeStatistics shortTones =
        classified({statisticsMark("你好", "nǐ,hǎo", 1, 75, "80,70", "90,70", "60")});
    EXPECT_DOUBLE_EQ(shortTones.syntheticScores[2], 60);
    // The count follows the syllables read, so the missing entry does not lower the average as a 0
    // would.
    EXPECT_EQ(shortTones.syntheticCounts[2], 1);

    // A tone score that is not a number ends the pass.
    EXPECT_THROW(classified({statisticsMark("安", "ān", 0, 70, "60", "70", "good")}),
                 std::invalid_argument);
}

TEST_F(ResultStatisticsTest, VolumeAndSpeedScores) {
    const struct {
        int64_t volume;
        double score;
    } volumes[] = {{50, 100}, {30, 80}, {70, 80}, {80, 80}, {29, 88}, {0, 50}, {71, 89}};
    // With the band of 30 to 70 the values fit 100 less the distance from 50 inside it (30 gives
    // 80). Outside they fit 90 less 2 a step below it (29 gives 88) or 1 a step above it (80 gives
    // 80), and 50 is the lowest score: 0 gives 50, not 30.
    for (const auto& v : volumes) {
        EXPECT_DOUBLE_EQ(PhonemeUtils::volumeScore(v.volume, engine), v.score) << v.volume;
    }
    // (100 + 80 + 80) / 3: the scores are averaged, not the raw volumes.
    EXPECT_DOUBLE_EQ(PhonemeUtils::totalVolumeScore({50, 30, 80}, engine), 260.0 / 3);

    engine.voice_algorithm_deduction_score = 15;
    EXPECT_DOUBLE_EQ(PhonemeUtils::volumeScore(50, engine), 85);
    // 70 for a volume of 20, less the 15; the deduction also comes off the best volume, as the 85
    // above shows.
    EXPECT_DOUBLE_EQ(PhonemeUtils::volumeScore(20, engine), 55);
    EXPECT_DOUBLE_EQ(PhonemeUtils::volumeScore(10, engine), 50);  // 50 - 15, held at the low
    // Switched off again so that the next figures show the band alone.
    engine.voice_algorithm_deduction_score = 0;
    // The text gives the low and high ends of the band. A volume of 30 now lies 10 below it: 90 -
    // 2 * 10 = 70.
    engine.volume_grade_new = QStringLiteral("40_60");
    EXPECT_DOUBLE_EQ(PhonemeUtils::volumeScore(30, engine), 70);
    {
        const ClogTail log;
        // The unreadable band stays set after this block, so the volume average at the end of the
        // test also rests on the fallback to the built-in one.
        engine.volume_grade_new = QStringLiteral("loud");
        EXPECT_DOUBLE_EQ(PhonemeUtils::volumeScore(30, engine), 80);  // the built-in band
        EXPECT_FALSE(log.linesWith(QStringLiteral("volume_grade_new")).isEmpty());
    }

    // Works on a copy to leave the fixture's paper as it is. Without the topic the averages run
    // over three parts, and the slow first part scores 50: (50 + 100 + 100) / 3.
    AiPaper slow = fixture.paper;
    slow.topicChoose = 0;
    slow.speed1 = 23;
    const PhonemeStatistics s = PhonemeUtils::classifyAll(slow, {}, false, inputs());
    EXPECT_DOUBLE_EQ(s.syntheticAvgScores[4], 250.0 / 3);
    EXPECT_DOUBLE_EQ(s.syntheticAvgScores[5], 80);  // three parts' fluency
    // The topic's volume of 40, which would add a 90, no longer counts.
    EXPECT_DOUBLE_EQ(s.syntheticAvgScores[3], 260.0 / 3);
    // No marks: the converted score of 0.
    EXPECT_DOUBLE_EQ(s.syntheticAvgScores[0], 0);
}

TEST_F(ResultStatisticsTest, CompletenessCountsLostCharactersWeighted) {
    // 13 characters, 3 lost: 白, one of 窗户, 们; the passage after its end mark is not scored.
    EXPECT_DOUBLE_EQ(PhonemeUtils::calculateCompleteness(fixture.marks(), JsonValue()), 30.8);
    // Passed without getScoredPassageMarks, so 他 behind the end mark counts: calculateCompleteness
    // does no cutting itself. 100 - 3 * 200 / 3 would be -100 and is held at 0.
    const DyeWordPinList whole{fixture.wo, fixture.men, fixture.stop, fixture.after};
    EXPECT_DOUBLE_EQ(PhonemeUtils::calculateCompleteness(whole, JsonValue()), 0);  // 2 of 3 lost

    // Its text alone ends the passage; isEndMark is not set here.
    auto slashMark = statisticsMark("//", "", 2, 0, "", "", "");
    const DyeWordPinList cut =
        PhonemeUtils::getScoredPassageMarks({fixture.wo, slashMark, fixture.after});
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut.back(), slashMark);
    // The kept "//" adds no characters, and 我 was read, so nothing is lost.
    EXPECT_DOUBLE_EQ(PhonemeUtils::calculateCompleteness(cut, JsonValue()), 100);

    // Twenty characters make each lost one weigh 5 % times the coefficient: two lost at 3 give 100
    // - 2 * 3 * 5 = 70, and one lost at 1.5 gives 92.5.
    const auto word = [](const char* dye) {
        return statisticsMark("一二三四五六七八九十一二三四五六七八九十", "", 1, 80, "", "", "",
                              dye);
    };
    const struct {
        const char* dye;
        nlohmann::ordered_json coefficient;
        double completeness;
    } cases[] = {
        {"44000000000000000000", 3, 70.0},      {"44000000000000000000", "2", 80.0},
        {"44000000000000000000", "many", 70.0}, {"44000000000000000000", nullptr, 70.0},
        {"44444444440000000000", 3, 0.0},       {"40000000000000000000", 1.5, 92.5},
    };
    // The text "2" is read as a number, while "many" and null fall back to 3. Ten lost at 3 would
    // take off 150 % and is held at 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coefficient.dump());
        EXPECT_DOUBLE_EQ(
            PhonemeUtils::calculateCompleteness({word(c.dye)}, JsonValue(c.coefficient)),
            c.completeness);
    }
    // The end mark alone leaves no characters to divide by, and the answer is then 0, not 100.
    EXPECT_DOUBLE_EQ(PhonemeUtils::calculateCompleteness({fixture.stop}, JsonValue()), 0);

    // Opened after the calls above, so that the exact one-line list below covers just the next
    // call.
    const ClogTail log;
    PhonemeUtils::calculateCompleteness({word("44000000000000000000")}, JsonValue());
    EXPECT_EQ(log.linesWith(QStringLiteral("完整度计算")),
              QStringList{"完整度计算: 总字数=20, 漏读数=2, 系数=3.0, 完整度=70.0"});
}

TEST_F(ResultStatisticsTest, TheFinalsOfMultiCharacterMarks) {
    // 花儿 90 and 60, 知识 85 and 95, 窗户 0 and 70.
    EXPECT_DOUBLE_EQ(PhonemeUtils::getErRhymeScore(fixture.marks(), inputs()), 400.0 / 6 - 7);
    // Both marks are single characters, so there is nothing to average although they carry final
    // scores.
    EXPECT_DOUBLE_EQ(PhonemeUtils::getErRhymeScore({fixture.shan, fixture.nv}, inputs()),
                     0);  // the converted 0
    // A reading whose syllables do not match the characters is left out; a short score list
    // gives its complete syllables.
    const DyeWordPinList odd{statisticsMark("花儿", "huār", 1, 80, "85", "90", "75"),
                             statisticsMark("知识", "zhī,shi", 1, 80, "70,90", "70", "90,65")};
    // What remains is 知's 70: huār is one syllable for two characters, and 识 has no final score.
    // With 识 taken as 0 the average would be 35.
    EXPECT_DOUBLE_EQ(PhonemeUtils::getErRhymeScore(odd, inputs()), 70 - 7);
}

TEST_F(ResultStatisticsTest, TheWeakestToneAndLetters) {
    // In the third row "90,90" is not a single number, so 是的 weighs 0 and beats the 30 of 好; the
    // tone named is that of shì.
    const struct {
        const char* what;
        DyeWordPinList pins;
        const char* tone;
    } tones[] = {
        {"the lowest tone score names its tone",
         {statisticsMark("好", "hǎo", 0, 80, "", "", "75"),
          statisticsMark("妈", "mā", 0, 80, "", "", "62")},
         "一声"},
        {"a reading without a tone mark",
         {statisticsMark("的", "de", 0, 80, "", "", "40")},
         "轻声"},
        {"a word's tone list reads as 0",
         {statisticsMark("好", "hǎo", 0, 80, "", "", "30"),
          statisticsMark("是的", "shì,de", 1, 80, "", "", "90,90")},
         "四声"},
        {"no marks", {}, ""},
    };
    for (const auto& c : tones) {
        EXPECT_EQ(PhonemeUtils::getLowestToneScoreTone(c.pins), QString::fromUtf8(c.tone))
            << c.what;
    }

    // Each syllable puts forward the weaker of its initial and final, and the weakest syllables
    // come first. In the row of five, 之 comes first with 20 but has no final to name, so q 30, ān
    // 40 and zh 50 take the three places. For 出来 and 花 the order is ū 60, h 70, l 85. A repeated
    // letter takes no second place, which lets ǎo in after l and q.
    const struct {
        const char* what;
        DyeWordPinList pins;
        QStringList letters;
    } letters[] = {
        {"a weaker initial", {statisticsMark("张", "zhāng", 0, 80, "50", "90", "")}, {"zh"}},
        {"a tie names the final", {statisticsMark("张", "zhāng", 0, 80, "70", "70", "")}, {"āng"}},
        // A reading without a final names nothing and leaves its place to the next weakest.
        {"three at most, weakest first",
         {statisticsMark("张", "zhāng", 0, 80, "50", "90", ""),
          statisticsMark("安", "ān", 0, 80, "90", "40", ""),
          statisticsMark("去", "qù", 0, 80, "30", "95", ""),
          statisticsMark("山", "shān", 0, 80, "60", "60", ""),
          statisticsMark("之", "zh", 0, 80, "90", "20", "")},
         {"q", "ān", "zh"}},
        {"a word's syllables are weighed one by one",
         {statisticsMark("出来", "chū,lai", 1, 80, "90,85", "60,95", ""),
          statisticsMark("花", "huā", 0, 80, "70", "80", "")},
         {"ū", "h", "l"}},
        {"commas around a word's score lists",
         {statisticsMark("你好", "nǐ,hǎo", 1, 80, ",80,40,", ",90,70,", "")},
         {"h", "n"}},
        {"a word with fewer scores than syllables counts the missing ones as 0",
         {statisticsMark("天黑", "tiān,hēi", 1, 80, "70", "90", "")},
         {"ēi", "t"}},
        {"a letter is named once",
         {statisticsMark("来", "lái", 0, 80, "40", "90", ""),
          statisticsMark("拉", "lā", 0, 80, "50", "90", ""),
          statisticsMark("去", "qù", 0, 80, "60", "95", ""),
          statisticsMark("好", "hǎo", 0, 80, "80", "70", "")},
         {"l", "q", "ǎo"}},
        {"the retroflex ending of an erhua word",
         {statisticsMark("花儿", "huā,r", 1, 80, "90,10", "95,10", "")},
         {"h"}},
        {"punctuation and marks without a reading",
         {statisticsMark("，", "", 0, 80, "", "", ""),
          statisticsMark("好", "hǎo", 0, 80, "80", "60", "")},
         {"ǎo"}},
        {"no marks", {}, {}},
    };
    for (const auto& c : letters) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PhonemeUtils::getLowestSYScoreLetters(c.pins), c.letters);
    }
}

TEST_F(ResultStatisticsTest, TheMapOfTheScoredPaper) {
    const SpecialScoreResult result =
        PhonemeUtils::getSpecialScoreAndAiPaperPhonemeSub(fixture.request(), inputs());
    // The map must carry the averages of the plain pass unchanged, so this holds the two entry
    // points together.
    EXPECT_EQ(result.syntheticAvgScores, classified(fixture.marks()).syntheticAvgScores);

    // Flattens a group to name, letters and score, so that one comparison covers the order of the
    // groups as well as their contents.
    const auto names = [](const std::vector<AiPaperPhonemeSubClass>& groups) {
        QStringList list;
        for (const auto& group : groups) {
            list.append(group.name + u':' + group.nameRep + u':' +
                        QString::number(group.averageScore));
        }
        return list;
    };
    // An initial group is its average less 7, rounded: 85 gives 78, 62.5 gives 56 and 82.5 gives
    // 76. A group without syllables shows 0.
    EXPECT_EQ(names(result.aiPaperPhonemeSubBySM),
              (QStringList{"唇音:b,p,m,f:0", "舌尖前音:z,c,s:0", "舌尖中音:d,t,n,l:78",
                           "舌尖后音:zh,ch,sh,r:56", "舌面音:j,q,x:0", "舌根音:g,k,h:76"}));
    EXPECT_EQ(names(result.aiPaperPhonemeSubByYM),
              (QStringList{"单韵母:a,o,e,i,u,ü,er:72", "前响复韵母:ai,ei,ao,ou:0",
                           "中响复韵母:iu,iao,ui,uai:0", "后响复韵母:ia,ie,uo,ua,üe:83",
                           "前鼻音韵母:an,en,ian,uan,üan,in,un,ün:73",
                           "后鼻音韵母:ang,eng,iang,uang,ing,ueng,ong,iong:0"}));
    // Tones take the 98 % after the 7: (235 / 4 - 7) * 0.98 = 50.7 gives 51, and (62.5 - 7) * 0.98
    // = 54.4 gives 54.
    EXPECT_EQ(names(result.aiPaperPhonemeSubByTone),
              (QStringList{"第一声::51", "第二声::79", "第三声::87", "第四声::0", "轻声::54"}));
    EXPECT_DOUBLE_EQ(result.tone0Score, 54);
    EXPECT_DOUBLE_EQ(result.erRhymeScore, 400.0 / 6 - 7);
    EXPECT_DOUBLE_EQ(result.completeness, 30.8);

    const auto& f = fixture;
    // The rows refer to the lists inside result, which has to outlive the table. Marks follow the
    // order of the group's letters, not of the paper: 知识 for zh, 窗户 for ch, then 花儿 for its ending
    // r. A score of 80 is not weak, so 山's final leaves the front nasal group empty.
    const struct {
        const std::vector<AiPaperPhonemeSubClass>& list;
        size_t index;
        DyeWordPinList dyes;
    } weak[] = {
        {result.aiPaperPhonemeSubBySM, 0, {}},
        {result.aiPaperPhonemeSubBySM, 1, {}},  // z, c and s leave zh, ch and sh alone
        {result.aiPaperPhonemeSubBySM, 3, {f.zhishi, f.chuanghu, f.huar}},
        {result.aiPaperPhonemeSubBySM, 5, {}},  // 户 scored exactly 80
        {result.aiPaperPhonemeSubByYM, 0, {f.yu, f.chuanghu, f.nv}},
        {result.aiPaperPhonemeSubByYM, 4, {}},
        {result.aiPaperPhonemeSubByYM, 5, {f.chuanghu}},
        {result.aiPaperPhonemeSubByTone, 0, {f.shan, f.huar, f.chuanghu}},
        {result.aiPaperPhonemeSubByTone, 1, {f.bai}},  // lost marks are searched by tone
        {result.aiPaperPhonemeSubByTone, 4, {f.huar, f.zhishi, f.chuanghu}},
    };
    for (const auto& w : weak) {
        // The lists hold shared pointers, so this asks for the very pins of the fixture and not
        // for equal copies.
        EXPECT_EQ(w.list[w.index].dyes, w.dyes) << w.list[w.index].name.toStdString();
    }

    // ordered_json keeps the order of insertion, which makes the order of the keys part of what is
    // checked.
    const nlohmann::ordered_json json = result.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"syntheticAvgScores", "aiPaperPhonemeSubBySM",
                                              "aiPaperPhonemeSubByYM", "aiPaperPhonemeSubByTone",
                                              "tone0Score", "erRhymeScore", "completeness"}));
    const nlohmann::ordered_json tone = json["aiPaperPhonemeSubByTone"][1];
    // Comparing the dumped text also fixes the key order inside a group and the score as an
    // integer, 79 and not 79.0.
    EXPECT_EQ(tone.dump(), nlohmann::ordered_json({{"name", "第二声"},
                                                   {"nameRep", ""},
                                                   {"dyes", {f.bai->toJson()}},
                                                   {"averageScore", 79}})
                               .dump());
}

TEST_F(ResultStatisticsTest, AllPartsCountAndNoGroupListsMarks) {
    const SpecialScoreResult result =
        PhonemeUtils::getSpecialScoreAndAiPaperPhonemeSub(fixture.request(true), inputs());
    // With all parts asked for, the searches return nothing, while the sums below still grow by
    // the passage and the topic.
    for (const auto* list : {&result.aiPaperPhonemeSubBySM, &result.aiPaperPhonemeSubByYM,
                             &result.aiPaperPhonemeSubByTone}) {
        for (const auto& group : *list) {
            EXPECT_TRUE(group.dyes.empty()) << group.name.toStdString();
        }
    }
    EXPECT_DOUBLE_EQ(result.syntheticAvgScores[0], 68.56);  // 680 / 9 - 7
    // Group 5 gains the topic's 好: 85 + 80 + 92 = 257 over three syllables.
    EXPECT_EQ(result.aiPaperPhonemeSubBySM[5].averageScore, groupScore(false, 257.0 / 3));
    // The third tone: 女 96, the passage's 我 84, the topic's 好 80.
    EXPECT_EQ(result.aiPaperPhonemeSubByTone[2].averageScore, groupScore(true, 260.0 / 3));
}

TEST_F(ResultStatisticsTest, WeakMarksByLetter) {
    // Searches one letter in one mark, so a row fails for its own spelling or score and not
    // through a neighbour.
    const auto search = [](const char* letter, const std::shared_ptr<DyeWordPin>& pin) {
        return !PhonemeUtils::getPhonemeByLettersByCompare({QString::fromUtf8(letter)}, {pin},
                                                           false)
                    .empty();
    };
    const struct {
        const char* letter;
        std::shared_ptr<DyeWordPin> pin;
        bool listed;
    } cases[] = {
        {"zh", statisticsMark("知识", "zhī,shi", 1, 80, "70,90", "90,90", "90,90"), true},
        {"z", statisticsMark("知识", "zhī,shi", 1, 80, "70,70", "90,90", "90,90"), false},
        {"s", statisticsMark("知识", "zhī,shi", 1, 80, "70,70", "90,90", "90,90"), false},
        {"ün", statisticsMark("军", "jūn", 0, 80, "90", "60", "90"), true},
        {"un", statisticsMark("军", "jūn", 0, 80, "90", "60", "90"), false},
        {"un", statisticsMark("吨", "dūn", 0, 80, "90", "60", "90"), false},
        {"üan", statisticsMark("捐", "juān", 0, 80, "90", "60", "90"), true},
        {"uan", statisticsMark("捐", "juān", 0, 80, "90", "60", "90"), false},
        {"uan", statisticsMark("关", "guān", 0, 80, "90", "60", "90"), true},
        {"ueng", statisticsMark("翁", "wēng", 0, 80, "90", "70", "90"), true},
        {"ü", statisticsMark("绿", "lǜ", 0, 80, "90", "70", "90"), true},
        {"u", statisticsMark("绿", "lǜ", 0, 80, "90", "70", "90"), false},
        {"b", statisticsMark("白", "bái", 0, 3, "10", "10", "10"), false},  // below 5
        {"b", statisticsMark("白", "bái", 0, 5, "10", "10", "10"), true},
        {"b", statisticsMark("白", "bái", 0, 60, "80", "10", "10"), false},
        {"an", statisticsMark("山", "", 0, 60, "80", "10", "10"), false},  // a reading is needed
    };
    // A syllable is weak below 80. Letters match whole, so z and s do not find zh and sh, and üan
    // finds juān while uan finds guān. The total score decides first: with 3 the mark is left out
    // in spite of its 10s, with 5 it is listed.
    for (const auto& c : cases) {
        EXPECT_EQ(search(c.letter, c.pin), c.listed)
            << c.letter << " in " << c.pin->pinyin->toStdString();
    }
    // Without its reading a mark is read by its characters' pinyin.
    auto noReading = statisticsMark("山", "", 0, 60, "90", "10", "10");
    // An absent reading differs from an empty one, which finds nothing in the table above. It is
    // tested apart because the table's failure message dereferences pinyin.
    noReading->pinyin.reset();
    EXPECT_TRUE(search("an", noReading));

    // Weak in two syllables of one group: listed once.
    auto twice = statisticsMark("山川", "shān,chuān", 1, 60, "50,50", "50,50", "50,50");
    EXPECT_EQ(PhonemeUtils::getPhonemeByLettersByCompare({"sh", "ch"}, {twice}, false),
              DyeWordPinList{twice});
    // The true flag is the one that empties the lists when all parts are asked for.
    EXPECT_TRUE(PhonemeUtils::getPhonemeByLettersByCompare({"sh"}, {twice}, true).empty());

    // Here an unreadable score reaches the caller as an exception, whereas the search by tone logs
    // it and returns.
    auto unreadable = statisticsMark("山", "shān", 0, 60, "weak", "50", "50");
    EXPECT_THROW(PhonemeUtils::getPhonemeByLettersByCompare({"sh"}, {unreadable}, false),
                 std::invalid_argument);
    auto noWord = statisticsMark("山", "shān", 0, 60, "50", "50", "50");
    // A missing word fails in the same way, even though the reading and the scores are there.
    noWord->word.reset();
    EXPECT_THROW(PhonemeUtils::getPhonemeByLettersByCompare({"sh"}, {noWord}, false),
                 std::invalid_argument);
}

TEST_F(ResultStatisticsTest, WeakMarksByTone) {
    // The total decides here too, but with other limits than in the search by letter: 120 is left
    // out despite the weak tone of 50, and 3 is listed.
    auto loud = statisticsMark("好", "hǎo", 0, 120, "50", "50", "50");
    auto weak = statisticsMark("好", "hǎo", 0, 3, "50", "50", "50");
    EXPECT_EQ(PhonemeUtils::getPhonemeByTone("3", {loud, weak}, false), DyeWordPinList{weak});
    EXPECT_TRUE(PhonemeUtils::getPhonemeByTone("3", {weak}, true).empty());

    // An unreadable entry ends the search, keeping what was found.
    const ClogTail log;
    // Placed after a mark that qualifies, so that the result shows the earlier find being kept
    // when "good" cannot be read.
    auto broken = statisticsMark("好吗", "hǎo,ma", 1, 80, "", "", "good,50");
    EXPECT_EQ(PhonemeUtils::getPhonemeByTone("3", {weak, broken, loud}, false),
              DyeWordPinList{weak});
    EXPECT_FALSE(log.linesWith(QStringLiteral("getPhonemeByTone error: ")).isEmpty());
    // A blank entry keeps its place without ending the search: ma still takes the 50 and is found
    // as neutral tone "0". hǎo is not listed for "3", as it would be if the blank were read as 0.
    auto blank = statisticsMark("好吗", "hǎo,ma", 1, 80, "", "", ",50");
    EXPECT_EQ(PhonemeUtils::getPhonemeByTone("0", {blank}, false), DyeWordPinList{blank});
    EXPECT_TRUE(PhonemeUtils::getPhonemeByTone("3", {blank}, false).empty());
}

TEST_F(ResultStatisticsTest, ARecordPairAndNeutralToneGroupWithoutSyllables) {
    EXPECT_EQ((Pair<QString, double>{QStringLiteral("an"), 60.5}.toJson().dump()),
              R"({"first":"an","second":60.5})");
    // 山 alone has a first tone, so the neutral group is empty and must come out as the converted
    // score of 0 rather than a division by no syllables.
    const SpecialScoreResult result = PhonemeUtils::getSpecialScoreAndAiPaperPhonemeSub(
        {fixture.paper, {fixture.shan}, false, JsonValue()}, inputs());
    EXPECT_EQ(result.aiPaperPhonemeSubByTone[4].averageScore, groupScore(true, 0));
    EXPECT_DOUBLE_EQ(result.tone0Score, double(groupScore(true, 0)));
}

// The worker's map, or the failure's text, so that the test never waits on a task that throws.
struct WorkerStatistics {
    std::optional<SpecialScoreResult> result;
    std::string error;
};

// The request and the user are taken by value, so they live in the coroutine's frame across the
// suspension. compute is a reference and has to outlive the task.
QCoro::Task<WorkerStatistics> workerStatistics(ComputeManager& compute, SpecialScoreRequest request,
                                               UserInfo user) {
    WorkerStatistics outcome;
    // Covers both starting the task and awaiting it, so a failure at either point ends up as text
    // in the outcome.
    try {
        auto pending = computeSpecialScore(compute, std::move(request), std::move(user));
        outcome.result = co_await std::move(pending);
    } catch (const std::exception& failure) {
        outcome.error = failure.what();
    }
    co_return outcome;
}

TEST_F(ResultStatisticsTest, TheWorkerGivesTheSameMapOnItsOwnCopies) {
    ComputeManager compute;
    // The start-up has to finish before the first request, so the test waits for it here.
    QCoro::waitFor(compute.initialize());
    // An organisation's learner, so that the deduction the worker applies shows.
    user.duxueUserOrg = 3;
    // The deduction settings come with the user, not with the engine parameters, so the worker
    // needs the user's data to reach the direct call's figures.
    user.duxueParam = GetInfoDataDuxueParam::fromJson(
        {{"deduct_range", "70_85"}, {"deduct_ratio", "1.2_1.1_1.05"}});

    const WorkerStatistics builtIn =
        QCoro::waitFor(workerStatistics(compute, fixture.request(), user));
    ASSERT_TRUE(builtIn.result) << builtIn.error;
    const SpecialScoreResult direct =
        PhonemeUtils::getSpecialScoreAndAiPaperPhonemeSub(fixture.request(), inputs());
    // Compared as JSON because the worker's marks are other objects with the same contents.
    EXPECT_EQ(builtIn.result->toJson(), direct.toJson());
    EXPECT_NE(direct.syntheticAvgScores[0], 64.43);  // the deduction applied
    // The worker listed copies of the marks, never the caller's.
    ASSERT_FALSE(builtIn.result->aiPaperPhonemeSubBySM[3].dyes.empty());
    // A pointer comparison: an equal pin at the same address would mean that the worker shares
    // marks with the caller.
    EXPECT_NE(builtIn.result->aiPaperPhonemeSubBySM[3].dyes.front(), fixture.zhishi);

    // The worker reads the sets it was sent, not the caller's.
    auto wider = std::make_shared<KtOnlineParamModel>();
    // Widens the count to the passage. The fixture's own engine keeps its mode, so a result built
    // from the caller's set would show up below.
    wider->result_phoneme_sub = QStringLiteral("sub3");
    compute.updateModel(wider);
    auto core98 = std::make_shared<CoreAlgorithmModel>(core);
    core98->specialItemCRParams = 0.9;
    compute.updateCoreAlgorithmModel(core98);
    const WorkerStatistics sent =
        QCoro::waitFor(workerStatistics(compute, fixture.request(), user));
    ASSERT_TRUE(sent.result) << sent.error;
    const std::vector<ArticlePauseModelData> none;
    // The direct call is given the same two sets by hand, which makes it the reference for what
    // the worker should have used.
    const SpecialScoreResult expected = PhonemeUtils::getSpecialScoreAndAiPaperPhonemeSub(
        fixture.request(), ScoringInputs{*core98, *wider, user, none});
    EXPECT_EQ(sent.result->toJson(), expected.toJson());
    // Without this, the equality above would also hold if the new sets changed nothing.
    EXPECT_NE(sent.result->toJson(), direct.toJson());

    // A mark the pass cannot read fails the call, not the worker.
    SpecialScoreRequest broken = fixture.request();
    // request() returns its own list, so the unreadable mark does not reach the requests made from
    // the fixture afterwards.
    broken.dyeList.push_back(statisticsMark("安", "ān", 0, 70, "60", "70", "good"));
    const WorkerStatistics failed = QCoro::waitFor(workerStatistics(compute, broken, user));
    EXPECT_FALSE(failed.result);
    EXPECT_NE(failed.error.find("toneScore is not a number"), std::string::npos) << failed.error;
    // A sound request after the failed one shows that the worker still answers.
    EXPECT_TRUE(QCoro::waitFor(workerStatistics(compute, fixture.request(), user)).result);
}

}  // namespace
