/*
 * Tests how a pronunciation engine's JSON result becomes a scored evaluation. Builders at the top
 * make results by hand, and the fixture puts engine parameters into the service locator, where
 * _buildEvaluationResult finds them. That method is followed from conversion through the
 * ratio-based deductions to the mean score and the incorrect count, including the direct reading
 * it falls back on when conversion fails. The deductions, the direct reading and the incorrect
 * count are also tested by themselves, with no parameters from the locator.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "entity/kt_online_param_model.h"
#include "entity/online_param_model.h"
#include "framework/service_locator.h"
#include "framework/ui_presenter.h"
#include "main/app_init.h"
#include "page/sentence_800/sentence_learning/widgets/sentence_practice_evaluation.h"
#include "support/provider_container.h"

namespace {

using Json = nlohmann::ordered_json;

// Passed in as the recording's path; it is the expected audioUrl whenever the result brings no
// usable address of its own.
constexpr char kRecording[] = "/tmp/sentence_0_1700000000000.mp3";

// One word of a hand-made engine result: its text and its initial, final and tone scores.
struct EngineWord {
    const char* text;
    int initial;
    int final;
    int tone;
    // Defaulted so that a case can leave it out; true turns the word's type into "delete", which
    // is read back as a lost character.
    bool lost = false;
};

// The overall score repeats the initial's score, so a test can tell which one was used: 你 with 90,
// 80, 100 has overall 90, but the weighted sum expected of it is 88. Pinyin, tone and times are
// the same for every word, which leaves text, scores and loss as the only differences.
Json engineWord(const EngineWord& word) {
    return {{"refText", word.text},
            {"overall", word.initial},
            {"pinyin", "ni"},
            {"toneRef", 3},
            {"type", word.lost ? "delete" : "normal"},
            {"startTime", 100},
            {"endTime", 300},
            {"toneScore", word.tone},
            {"phonemes", Json::array({{{"phoneme", "n"}, {"score", word.initial}},
                                      {{"phoneme", "i"}, {"score", word.final}}})}};
}

// A result of the local engine: one sentence of these words, the extra keys merged in.
QString engineResult(const std::vector<EngineWord>& words, const Json& extra = Json::object()) {
    Json characters = Json::array();
    for (const EngineWord& word : words) {
        characters.push_back(engineWord(word));
    }
    // The sentence's overall is fixed at 80 and matches none of the expected means, so an
    // evaluation that copied it would fail.
    Json result = {{"overall", 80}, {"sentenceInfo", Json::array({{{"characters", characters}}})}};
    // update works on top-level keys and replaces one that already exists, so extra can add
    // "audioUrl" but would overwrite "sentenceInfo" whole.
    result.update(extra);
    return QString::fromStdString(result.dump());
}

// A result whose characters carry only what the direct reading takes.
QString plainResult(const Json& characters) {
    return QString::fromStdString(
        Json{{"sentenceInfo", Json::array({{{"characters", characters}}})}}.dump());
}

// A missing score becomes -1, which keeps it distinct from a real score of 0 when whole lists are
// compared.
std::vector<double> scoresOf(const std::vector<TestChar>& chars) {
    std::vector<double> scores;
    for (const TestChar& c : chars) {
        scores.push_back(c.score.value_or(-1));
    }
    return scores;
}

class SentenceEvaluationTest : public ::testing::Test {
protected:
    // The locator has to be set up before useEngine asks it for OnlineParamModel. GoogleTest
    // builds a new fixture for each test, so this runs before every one.
    SentenceEvaluationTest() {
        setupServiceLocator(getIt());
        installProviderContainer();
    }

    // Stores a shared copy, so later changes to the argument have no effect. Tests of
    // _buildEvaluationResult call this first, because that method takes no engine argument and
    // reads the parameters in force.
    static void useEngine(const KtOnlineParamModel& engine) {
        getIt().get<OnlineParamModel>().engineModel =
            std::make_shared<const KtOnlineParamModel>(engine);
    }

    // Each string is a list of numbers joined by underscores. testRatio weighs initial, final and
    // tone in that order; the others hold one ratio per group, six for initials, six for finals
    // and four for tones. The default of 1 leaves a sub-score as it is, so a case spells out only
    // the ratios it is about.
    static KtOnlineParamModel engineWith(QString testRatio, QString consonantRatios = "1_1_1_1_1_1",
                                         QString rhymeRatios = "1_1_1_1_1_1",
                                         QString toneRatios = "1_1_1_1") {
        KtOnlineParamModel engine;
        engine.test_ratio = std::move(testRatio);
        engine.test_consonant_score_ratio = std::move(consonantRatios);
        engine.test_rhyme_score_ratio = std::move(rhymeRatios);
        engine.test_tone_score_ratio = std::move(toneRatios);
        return engine;
    }
};

TEST_F(SentenceEvaluationTest, TheDeductionsReweightEachChineseRecordByItsGroups) {
    // Initial b and final a fall in the first group of their lists, and tone 3 takes the third
    // tone ratio. A case can therefore aim at a record by changing just those positions.
    const auto record = [](const char* cn, std::optional<double> initial,
                           std::optional<double> final, std::optional<double> tone, double score) {
        TestChar c;
        c.cn = QString::fromUtf8(cn);
        c.consonant = QStringLiteral("b");
        c.rhyme = QStringLiteral("a");
        c.tone = 3;
        c.consonantScore = initial;
        c.rhymeScore = final;
        c.toneScore = tone;
        c.score = score;
        return c;
    };
    // In the group ratio case, 100, 100 and 100 are each halved to 50, and 50 × 0.4 + 50 × 0.4 +
    // 50 × 0.2 = 50. In the malformed weight case the middle part falls back to 0.4, giving 60 ×
    // 0.5 + 50 × 0.4 + 40 × 0.5 = 70; the weights are not scaled back to a sum of 1.
    struct Case {
        const char* name;
        KtOnlineParamModel engine;
        TestChar record;
        double score;
        double initial;
    } cases[] = {
        {"the default weights give the converter's sum", engineWith("0.4_0.4_0.2"),
         record("八", 90, 80, 100, 0), 88, 90},
        {"a part that is no number takes its default weight", engineWith("0.5_x_0.5"),
         record("八", 60, 50, 40, 0), 30 + 20 + 20, 60},
        {"parts after the third are ignored", engineWith("0.5_0.3_0.2_9"),
         record("八", 100, 100, 100, 0), 100, 100},
        {"fewer than three parts skip the step", engineWith("0.5_0.5", "2_2_2_2_2_2"),
         record("八", 90, 80, 100, 77), 77, 90},
        {"the group ratios of the initial, the final and the tone apply",
         engineWith("0.4_0.4_0.2", "0.5_1_1_1_1_1", "0.5_1_1_1_1_1", "1_1_0.5_1"),
         record("八", 100, 100, 100, 0), 50, 50},
        {"a zero initial takes no ratio and adds nothing", engineWith("0.4_0.4_0.2", "2_2_2_2_2_2"),
         record("八", 0, 80, 100, 0), 32 + 20, 0},
        {"a record without sub-scores keeps its overall score", engineWith("0.4_0.4_0.2"),
         record("八", std::nullopt, std::nullopt, std::nullopt, 95), 95, -1},
        {"a record that is not Chinese is left alone", engineWith("0.4_0.4_0.2", "2_2_2_2_2_2"),
         record("A", 90, 80, 100, 50), 50, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TestChar> chars{c.record};
        // Changes the records in place, so the list is read again afterwards.
        SentencePracticeEvaluation::_applySentence800CharScoreDeductions(chars, c.engine);
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_DOUBLE_EQ(chars[0].score.value_or(-1), c.score);
        // The ratio is written back into the sub-score as well as the total: an initial of 100
        // with ratio 0.5 must read 50 here. -1 stands for a record that had no initial score and
        // must not gain one.
        EXPECT_DOUBLE_EQ(chars[0].consonantScore.value_or(-1), c.initial);
    }
}

TEST_F(SentenceEvaluationTest, AResultIsScoredAsTheMeanOfItsChineseCharacters) {
    // Set explicitly so that no other parameters weigh in; the expected scores below follow the
    // weights 0.4, 0.4 and 0.2.
    useEngine(KtOnlineParamModel{});
    // In the worked example 好 scores 70 × 0.4 + 60 × 0.4 + 50 × 0.2 = 62, and the mean is (88 + 62
    // + 100 + 0) / 4 = 62.5. Two are incorrect: 好 is under 80 and 界 is lost. Records that are not
    // Chinese stay in the list and in the incorrect count but not in totalChars or the mean, so
    // totalIncorrect need not be a subset of totalChars. In the fallback case the mean is (85 +
    // 70) / 2 = 77.5.
    struct Case {
        const char* name;
        QString result;
        std::vector<double> scores;
        double score;
        int64_t totalChars;
        int64_t totalIncorrect;
    } cases[] = {
        {"the worked example",
         engineResult({{"你", 90, 80, 100},
                       {"好", 70, 60, 50},
                       {"世", 100, 100, 100},
                       {"界", 0, 0, 0, true}}),
         {88, 62, 100, 0},
         62.5,
         4,
         2},
        {"a lost character still enters the mean and counts as incorrect",
         engineResult({{"你", 95, 95, 95, true}, {"好", 100, 100, 100}}),
         {95, 100},
         97.5,
         2,
         1},
        {"a record that is not Chinese is counted incorrect but not averaged",
         engineResult({{"A", 50, 50, 50}, {"好", 100, 100, 100}}),
         {50, 100},
         100,
         1,
         1},
        {"punctuation only gives nothing to score",
         engineResult({{"，", 90, 90, 90}, {"。", 90, 90, 90}}),
         {},
         0,
         0,
         0},
        {"a converter failure falls back to the overall scores of the direct reading",
         plainResult(Json::array({{{"refText", "你"}, {"overall", 85}, {"phonemes", "none"}},
                                  {{"refText", "好"}, {"overall", 70}}})),
         {85, 70},
         77.5,
         2,
         1},
        {"scores out of range in both readings leave the evaluation empty",
         plainResult(Json::array({{{"refText", "你"},
                                   {"overall", 1e18},
                                   {"phonemes", Json::array({{{"score", 1e18}}})}}})),
         {},
         0,
         0,
         0},
        {"a direct reading that fails too leaves the evaluation empty",
         plainResult(Json::array({{{"refText", 5}, {"phonemes", "none"}}})),
         {},
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SentencePracticeEvaluation evaluation =
            SentencePracticeEvaluation::_buildEvaluationResult(c.result,
                                                               QString::fromLatin1(kRecording));
        // The raw result and the recording are kept even when nothing could be scored.
        EXPECT_EQ(evaluation.rawResult, c.result);
        EXPECT_EQ(evaluation.audioUrl, QString::fromLatin1(kRecording));
        EXPECT_EQ(scoresOf(evaluation.testChars), c.scores);
        EXPECT_DOUBLE_EQ(evaluation.score, c.score);
        EXPECT_EQ(evaluation.totalChars, c.totalChars);
        EXPECT_EQ(evaluation.totalIncorrect, c.totalIncorrect);
    }
}

// The same result is evaluated under different parameters, which shows that they are looked up at
// each call and not remembered from an earlier one.
TEST_F(SentenceEvaluationTest, TheEngineParametersInForceWeighEachEvaluation) {
    const QString result = engineResult({{"你", 60, 50, 40}, {"好", 100, 100, 100}});
    // With the defaults 你 gives 60 × 0.4 + 50 × 0.4 + 40 × 0.2 = 52. Under "0.5_x_0.5" the weights
    // add up to 1.4, so 好 reaches 140: the deductions do not cap a score at 100.
    const struct {
        const char* name;
        KtOnlineParamModel engine;
        std::vector<double> scores;
    } cases[] = {
        {"the defaults", KtOnlineParamModel{}, {52, 100}},
        // The converter reads the built-in weights of a malformed "test_ratio"; the deductions
        // use 0.5, 0.4 and 0.5.
        {"0.5_x_0.5", engineWith("0.5_x_0.5"), {70, 140}},
        // Too short for the deductions: the converter's scores stand, ratios or not.
        {"0.5_0.5 with doubled initials", engineWith("0.5_0.5", "2_2_2_2_2_2"), {52, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useEngine(c.engine);
        const SentencePracticeEvaluation evaluation =
            SentencePracticeEvaluation::_buildEvaluationResult(result, QString());
        EXPECT_EQ(scoresOf(evaluation.testChars), c.scores);
    }
}

TEST_F(SentenceEvaluationTest, TheResultsOwnAudioAddressWinsOnlyWhenItIsText) {
    useEngine(KtOnlineParamModel{});
    const std::vector<EngineWord> words{{"好", 90, 90, 90}};
    // Blank text counts as no address, yet the blanks around a real one are kept. A number or null
    // falls back to the recording without making the evaluation fail.
    const struct {
        const char* name;
        Json audioUrl;
        QString expected;
    } cases[] = {
        {"an address, kept untrimmed", " https://oss.test/a.mp3", " https://oss.test/a.mp3"},
        {"blanks", "   ", QString::fromLatin1(kRecording)},
        {"a number", 12, QString::fromLatin1(kRecording)},
        {"null", nullptr, QString::fromLatin1(kRecording)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SentencePracticeEvaluation evaluation =
            SentencePracticeEvaluation::_buildEvaluationResult(
                engineResult(words, {{"audioUrl", c.audioUrl}}), QString::fromLatin1(kRecording));
        EXPECT_EQ(evaluation.audioUrl, c.expected);
        // 90 × 0.4 + 90 × 0.4 + 90 × 0.2 = 90, so an odd "audioUrl" leaves the scoring untouched.
        EXPECT_DOUBLE_EQ(evaluation.score, 90);
    }
}

TEST_F(SentenceEvaluationTest, ANullResultGivesAnEmptyEvaluationAndTheConvertersToast) {
    useEngine(KtOnlineParamModel{});
    // Collects the toasts in place of a real presenter; the loading calls are overridden only
    // because the interface needs them.
    struct RecordingPresenter : UiPresenter {
        void toast(const QString& message, int, double) override { toasts << message; }
        void showLoading() override {}
        void dismissLoading() override {}
        QStringList toasts;
    } presenter;
    setUiPresenter(&presenter);
    const SentencePracticeEvaluation evaluation =
        SentencePracticeEvaluation::_buildEvaluationResult(QStringLiteral("null"), QString());
    // The presenter lives on this test's stack, so it is taken out before the test ends; otherwise
    // later code could reach a dead object. The recorded toasts remain readable until then.
    setUiPresenter(nullptr);

    EXPECT_EQ(evaluation.rawResult, QStringLiteral("null"));
    EXPECT_TRUE(evaluation.audioUrl.isEmpty());
    EXPECT_TRUE(evaluation.testChars.empty());
    EXPECT_EQ(evaluation.score, 0);
    EXPECT_EQ(evaluation.totalChars, 0);
    EXPECT_EQ(presenter.toasts, QStringList{QStringLiteral("结果为空，请重试")});
}

TEST(SentenceDirectReading, ReadsTheChineseCharactersOfEverySentence) {
    // Entries of the wrong shape, such as a string where a sentence, a list or a character
    // belongs, are mixed in with valid ones and must be skipped without stopping the reading.
    const Json result = {
        {"sentenceInfo",
         Json::array({"not a sentence",
                      {{"characters", "not a list"}},
                      {{"characters", Json::array({"not a character",
                                                   {{"refText", " 你 "},
                                                    {"overall", 91.5},
                                                    {"pinyin", "ni"},
                                                    {"toneRef", 3},
                                                    {"type", "delete"},
                                                    {"startTime", 120},
                                                    {"endTime", 380}},
                                                   {{"refText", "，"}, {"overall", 10}},
                                                   {{"refText", "   "}},
                                                   {{"refText", "A"}, {"overall", 50}}})}},
                      {{"characters", Json::array({{{"refText", "好"}}})}}})}};

    const std::vector<TestChar> chars =
        SentencePracticeEvaluation::_parseTestCharsDirectly(QString::fromStdString(result.dump()));

    // Only 你 and 好 remain, from two different sentences and in their order. The punctuation mark,
    // the blank text and the A are dropped here, whereas the converter's path keeps an A as a
    // record.
    ASSERT_EQ(chars.size(), 2u);
    // The text was " 你 " in the result, so it is trimmed.
    EXPECT_EQ(chars[0].cn, QStringLiteral("你"));
    EXPECT_EQ(chars[0].score, 91.5);
    EXPECT_EQ(chars[0].py, QStringLiteral("ni"));
    EXPECT_EQ(chars[0].tone, 3);
    EXPECT_EQ(chars[0].isLoss, true);
    EXPECT_EQ(chars[0].start, 120);
    EXPECT_EQ(chars[0].end, 380);
    // The direct reading fills no sub-scores, which is why the deductions leave its overall scores
    // alone.
    EXPECT_FALSE(chars[0].consonantScore || chars[0].rhymeScore || chars[0].toneScore);
    // Every key missing: the defaults.
    EXPECT_EQ(chars[1].cn, QStringLiteral("好"));
    // A missing overall reads as 0, not as an absent score, so such a character would count as
    // incorrect.
    EXPECT_EQ(chars[1].score, 0);
    EXPECT_EQ(chars[1].py, QString());
    EXPECT_EQ(chars[1].tone, 0);
    EXPECT_EQ(chars[1].isLoss, false);
    EXPECT_EQ(chars[1].start, 0);
}

TEST(SentenceDirectReading, TextThatIsNoResultGivesNothingAndAWrongTypeThrows) {
    // Text that does not parse, or parses to something without a usable "sentenceInfo" list, gives
    // an empty list and no exception.
    for (const char* text : {"", "null", "not json", "[1, 2]", "{\"sentenceInfo\": 3}", "{}"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(
            SentencePracticeEvaluation::_parseTestCharsDirectly(QString::fromUtf8(text)).empty());
    }
    // Inside a character the reading is strict: one bad field throws instead of being skipped.
    // That covers wrong types, a fractional tone, an overall of -100 or 100.5, and times that are
    // negative or too large. _buildEvaluationResult turns such a failure into an empty evaluation.
    for (const Json& character :
         {Json{{"refText", 5}}, Json{{"refText", "你"}, {"toneRef", 1.5}},
          Json{{"refText", "你"}, {"overall", "90"}}, Json{{"refText", "你"}, {"overall", 1e18}},
          Json{{"refText", "你"}, {"overall", -100}}, Json{{"refText", "你"}, {"overall", 100.5}},
          Json{{"refText", "你"}, {"startTime", -1}},
          Json{{"refText", "你"}, {"endTime", INT64_MAX}}}) {
        SCOPED_TRACE(character.dump());
        EXPECT_ANY_THROW(SentencePracticeEvaluation::_parseTestCharsDirectly(
            plainResult(Json::array({character}))));
    }
}

TEST(SentenceIncorrectCount, CountsLostRecordsAndScoresUnder80) {
    const auto record = [](std::optional<double> score, bool lost) {
        TestChar c;
        c.cn = QStringLiteral("好");
        c.score = score;
        c.isLoss = lost;
        return c;
    };
    // Three count: 79.9 is below the limit, 95 is lost despite its good score, and a missing score
    // is treated as too low. Exactly 80 passes.
    const std::vector<TestChar> chars{record(80, false), record(79.9, false), record(95, true),
                                      record(std::nullopt, false), record(100, false)};
    EXPECT_EQ(SentencePracticeEvaluation::_countFallbackIncorrectChars(chars), 3);
    EXPECT_EQ(SentencePracticeEvaluation::_countFallbackIncorrectChars({}), 0);
}

}  // namespace
