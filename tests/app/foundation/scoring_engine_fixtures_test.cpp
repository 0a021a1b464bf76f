/*
 * Converts recorded engine results into TestChar lists and checks the text, reading, loss flag and
 * scores of each entry. The recordings are loaded by name with engineResultFixture and go through
 * ResultFormatUtils::getTestCharListFromResult with default engine parameters. The last test feeds
 * such a list on to TestUtils::processPolyphoneResult, which changes the pinyin of the words it is
 * given.
 */
#include <gtest/gtest.h>

#include "entity/dye_word_pin.h"
#include "entity/kt_online_param_model.h"
#include "entity/test_char.h"
#include "support/engine_result_fixture.h"
#include "utils/score_result/result_format_utils.h"
#include "utils/test/test_utils.h"

// Engine results recorded from the engine stand-in on synthesised speech, and broken ones named
// after their fault.
namespace {

std::vector<TestChar> convertFixture(const char* name) {
    return ResultFormatUtils::getTestCharListFromResult(engineResultFixture(name),
                                                        KtOnlineParamModel());
}

TEST(ScoringEngineFixturesTest, EachRecordingBecomesOneEntryPerSpokenUnit) {
    const struct {
        const char* fixture;
        std::vector<const char*> cns;
        // Runs parallel to cns, index by index. Each "/" in the passage is an entry too and
        // repeats the reading of the character before it, and 儿 is an entry of its own, read "r".
        std::vector<const char*> pys;
        bool lost;
    } cases[] = {
        {"result_characters.json", {"好", "天", "女", "安"}, {"hǎo", "tiān", "nǚ", "ān"}, false},
        {"result_words.json", {"教", "学", "学", "习"}, {"jiào", "xué", "xué", "xí"}, false},
        {"result_passage.json",
         {"我", "们", "/", "/", "走", "吧"},
         {"wǒ", "men", "men", "men", "zǒu", "ba"},
         false},
        {"result_erhua.json", {"花", "儿", "好"}, {"huā", "r", "hǎo"}, false},
        {"result_silence.json", {"好", "天"}, {"hǎo", "tiān"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto chars = convertFixture(c.fixture);
        // Must stop the test on a mismatch, since the loop indexes cns and pys by the length of
        // chars.
        ASSERT_EQ(chars.size(), c.cns.size());
        for (size_t i = 0; i < chars.size(); ++i) {
            EXPECT_EQ(chars[i].cn, QString::fromUtf8(c.cns[i])) << i;
            EXPECT_EQ(chars[i].py, QString::fromUtf8(c.pys[i])) << i;
            // The flag is optional, and an unset one does not equal true, so unset and false both
            // pass as not lost.
            EXPECT_EQ(chars[i].isLoss == true, c.lost) << i;
            ASSERT_TRUE(chars[i].score.has_value()) << i;
            EXPECT_GE(*chars[i].score, 0) << i;
            EXPECT_LE(*chars[i].score, 100) << i;
        }
    }
}

// The weights are 0.4 for the initial, 0.4 for the final and 0.2 for the tone, so 好 gets 40 + 38 +
// 19.6 = 97.6.
TEST(ScoringEngineFixturesTest, ScoresFollowTheRecordedPhonemes) {
    const auto chars = convertFixture("result_characters.json");
    ASSERT_EQ(chars.size(), 4u);
    // 好: h 100, ao 95, tone 98.
    EXPECT_DOUBLE_EQ(*chars[0].score, 100 * 0.4 + 95 * 0.4 + 98 * 0.2);
    // The ü of 女 is kept as "v".
    EXPECT_EQ(chars[2].rhyme, u"v");
    EXPECT_EQ(chars[3].consonant, u"");
    // 安 has no initial, and its consonant score equals that of the final.
    EXPECT_EQ(chars[3].consonantScore, chars[3].rhymeScore);

    const auto erhua = convertFixture("result_erhua.json");
    ASSERT_EQ(erhua.size(), 3u);
    // The 儿 entry shares the final's score and the start time of 花, the syllable it is joined to.
    EXPECT_EQ(erhua[1].score, erhua[0].rhymeScore);
    EXPECT_EQ(erhua[1].start, erhua[0].start);
}

TEST(ScoringEngineFixturesTest, ACharacterWithoutPhonemesIsLostAndTheOthersStay) {
    const auto chars = convertFixture("result_char_without_phonemes.json");
    const auto good = convertFixture("result_characters.json");
    ASSERT_EQ(chars.size(), good.size());
    EXPECT_EQ(chars[1].cn, u"天");
    EXPECT_EQ(chars[1].isLoss, true);
    EXPECT_EQ(chars[1].score, 0.0);
    for (size_t i : {0u, 2u, 3u}) {
        EXPECT_EQ(chars[i].score, good[i].score) << i;
        // A character that was read leaves the flag unset, not false.
        EXPECT_FALSE(chars[i].isLoss.has_value()) << i;
    }
}

TEST(ScoringEngineFixturesTest, AResultThatIsNotJsonFailsClearly) {
    EXPECT_THROW(convertFixture("result_not_json.txt"), std::invalid_argument);
}

TEST(ScoringEngineFixturesTest, ARecordedWordCorrectsItsPresetReading) {
    auto teaching = std::make_shared<DyeWordPin>();
    teaching->word = QStringLiteral("教学");
    teaching->pinyin = QStringLiteral("jiāo,xué");
    auto study = std::make_shared<DyeWordPin>();
    study->word = QStringLiteral("学习");
    study->pinyin = QStringLiteral("xué,xí");
    auto chars = convertFixture("result_words.json");
    // Words take characters in order, one per syllable: 教学 covers the first two entries and 学习 the
    // next two. The first word was heard as jiào and loses its preset jiāo; the second was heard
    // as preset.
    TestUtils::processPolyphoneResult({teaching, study}, chars, KtOnlineParamModel());
    EXPECT_EQ(teaching->pinyin, u"jiào,xué");
    EXPECT_EQ(study->pinyin, u"xué,xí");
}

}  // namespace
