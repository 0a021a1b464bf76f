/*
 * Builds speech engine results as JSON and checks what ResultFormatUtils makes of them: the list
 * of TestChar units, the weighted scores, the refusal of bad input, and the copy saved to disk.
 * The helpers nest, with phoneme records going into a character, characters into a one-sentence
 * result, and that text into convert. Many tests start from the same syllable, hao(), and change
 * one thing, so its score of 82 serves as the reference value.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "entity/kt_online_param_model.h"
#include "entity/score_log.h"
#include "entity/test_char.h"
#include "framework/ui_presenter.h"
#include "generated/json/base/json_value.h"
#include "support/machine_exam_log.h"
#include "utils/score_result/result_format_utils.h"

namespace {

using nlohmann::ordered_json;

// The defaults describe an ordinary character: it was spoken, its tone was heard as expected, and
// it has no retroflex ending. Tests overwrite type or erRef afterwards to get the other kinds.
ordered_json character(const char* refText, const char* pinyin, int tone, ordered_json phonemes,
                       double toneScore = 70) {
    return {{"refText", refText},
            {"pinyin", pinyin},
            {"toneRef", tone},
            {"toneScore", toneScore},
            {"toneSoundLike", tone},
            {"type", "normal"},
            {"erRef", 0},
            {"startTime", 100},
            {"endTime", 400},
            {"phonemes", std::move(phonemes)}};
}

// Without a hypothesis the phoneme counts as recognised correctly, so a test names one only to set
// the recognised sound apart from the expected one.
ordered_json phoneme(const char* expected, double score, const char* hypothesis = nullptr) {
    return {{"phoneme", expected},
            {"hypothesis", hypothesis ? hypothesis : expected},
            {"score", score}};
}

// Takes the records by value and moves them on, so a caller's own record remains usable after the
// call.
QString resultOf(std::vector<ordered_json> characters) {
    ordered_json sentence{{"refText", "x"}, {"characters", ordered_json::array()}};
    for (auto& c : characters) {
        sentence["characters"].push_back(std::move(c));
    }
    // The inner braces turn the sentence into an array with one element, which is the form
    // sentenceInfo has in a result.
    return QString::fromStdString(ordered_json{{"sentenceInfo", {sentence}}}.dump());
}

// The default argument means built-in factors and weights.
std::vector<TestChar> convert(const QString& result, const KtOnlineParamModel& engine = {}) {
    return ResultFormatUtils::getTestCharListFromResult(result, engine);
}

// With the built-in weights 0.4, 0.4 and 0.2 this scores 0.4 * 90 + 0.4 * 80 + 0.2 * 70 = 82. The
// final is recognised as "ou", so expected and recognised values differ in one place.
ordered_json hao() {
    return character("好", "hao", 3, {phoneme("h", 90), phoneme("ao", 80, "ou")});
}

TEST(ScoringEngineResultTest, ACharacterIsWeightedFromItsInitialFinalAndTone) {
    const auto chars = convert(resultOf({hao()}));
    ASSERT_EQ(chars.size(), 1u);
    const TestChar& t = chars[0];
    EXPECT_EQ(t.cn, u"好");
    EXPECT_EQ(t.py, u"hǎo");
    EXPECT_EQ(t.tone, 3);
    EXPECT_EQ(t.consonant, u"h");
    EXPECT_EQ(t.rhyme, u"ao");
    EXPECT_EQ(t.recConsonant, u"h");
    EXPECT_EQ(t.recRhyme, u"ou");
    EXPECT_EQ(t.recTone, 3);
    EXPECT_DOUBLE_EQ(*t.consonantScore, 90);
    EXPECT_DOUBLE_EQ(*t.rhymeScore, 80);
    EXPECT_DOUBLE_EQ(*t.toneScore, 70);
    EXPECT_DOUBLE_EQ(*t.score, 82);
    EXPECT_EQ(t.start, 100);
    EXPECT_EQ(t.end, 400);
    EXPECT_FALSE(t.isLoss.has_value());
    EXPECT_EQ(t.shengMu.size(), 23u);
}

TEST(ScoringEngineResultTest, FactorsAndWeightsComeFromTheEngineParameters) {
    const struct {
        const char* name;
        // Plain function pointers are enough here, since none of the lambdas captures anything.
        void (*set)(KtOnlineParamModel&);
        // The factors are applied before the weights. Halving the tone gives 70 * 0.5 = 35 and a
        // total of 36 + 32 + 7 = 75; a final factor of 1.25 gives 80 * 1.25 = 100 and a total of
        // 36 + 40 + 14 = 90. In the weights case the first three entries count, 45 + 40 + 0 = 85,
        // and the fourth is ignored.
        double consonant, rhyme, tone, score;
    } cases[] = {
        {"defaults", [](KtOnlineParamModel&) {}, 90, 80, 70, 82},
        {"tone halved", [](KtOnlineParamModel& e) { e.test_ratio_tone_v2 = "0.5"; }, 90, 80, 35,
         75},
        {"initial factor", [](KtOnlineParamModel& e) { e.test_ratio_consonant_v2 = "0.5"; }, 45, 80,
         70, 64},
        {"final factor", [](KtOnlineParamModel& e) { e.test_ratio_rhyme_v2 = "1.25"; }, 90, 100, 70,
         90},
        {"weights", [](KtOnlineParamModel& e) { e.test_ratio = "0.5_0.5_0_9"; }, 90, 80, 70, 85},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KtOnlineParamModel engine;
        c.set(engine);
        const auto chars = convert(resultOf({hao()}), engine);
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_DOUBLE_EQ(*chars[0].consonantScore, c.consonant);
        EXPECT_DOUBLE_EQ(*chars[0].rhymeScore, c.rhyme);
        EXPECT_DOUBLE_EQ(*chars[0].toneScore, c.tone);
        EXPECT_DOUBLE_EQ(*chars[0].score, c.score);
    }
}

TEST(ScoringEngineResultTest, ASyllableWithoutInitialScoresItsFinalTwice) {
    const auto chars = convert(resultOf({character("安", "an", 1, {phoneme("an", 60)})}));
    ASSERT_EQ(chars.size(), 1u);
    // The missing initial is an empty string rather than an unset value, in contrast to the added
    // 儿 unit, whose consonant stays unset.
    EXPECT_EQ(chars[0].consonant, u"");
    EXPECT_EQ(chars[0].recConsonant, u"");
    EXPECT_EQ(chars[0].rhyme, u"an");
    // The initial takes over the final's score, so the absence of an initial does not pull the
    // character down.
    EXPECT_DOUBLE_EQ(*chars[0].consonantScore, 60);
    EXPECT_DOUBLE_EQ(*chars[0].rhymeScore, 60);
    EXPECT_EQ(chars[0].py, u"ān");
}

TEST(ScoringEngineResultTest, UnitsArePlacedOnePerSpokenCharacter) {
    ordered_json flower = character("花", "huar", 1, {phoneme("h", 90), phoneme("ua", 75)});
    // The flag makes the converter add a second unit for the ending; the pinyin of the first unit
    // then loses its r and becomes huā.
    flower["erRef"] = 1;
    ordered_json deleted = hao();
    deleted["type"] = "delete";
    const struct {
        const char* name;
        ordered_json record;
        std::vector<const char*> cns;
        // One entry for each unit in cns. The tone mark is put on by the converter, and tone 0
        // adds none. For 居 the plain pinyin "ju" still comes out as "jü", because the ü follows
        // from the phoneme v.
        std::vector<const char*> pys;
    } cases[] = {
        {"retroflex ending", flower, {"花", "儿"}, {"huā", "r"}},
        {"trailing mark",
         character("好。", "hao", 3, {phoneme("h", 90), phoneme("ao", 80)}),
         {"好"},
         {"hǎo"}},
        {"passage break",
         character("//", "", 0, {phoneme("h", 90), phoneme("ao", 80)}),
         {"/", "/"},
         {"", ""}},
        {"lone slash", character("/", "", 0, {phoneme("h", 90), phoneme("ao", 80)}), {}, {}},
        {"deleted", deleted, {"好"}, {"hǎo"}},
        {"blank around",
         character(" 好 ", "hao", 3, {phoneme("h", 90), phoneme("ao", 80)}),
         {"好"},
         {"hǎo"}},
        {"final v unmarked",
         character("女", "nv", 0, {phoneme("n", 90), phoneme("v", 80)}),
         {"女"},
         {"nü"}},
        {"final v after j",
         character("居", "ju", 0, {phoneme("j", 90), phoneme("v", 80)}),
         {"居"},
         {"jü"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chars = convert(resultOf({c.record}));
        // Must stop the test on a mismatch, because the loop below indexes cns and pys by the size
        // of chars.
        ASSERT_EQ(chars.size(), c.cns.size());
        for (size_t i = 0; i < chars.size(); ++i) {
            EXPECT_EQ(chars[i].cn, QString::fromUtf8(c.cns[i])) << i;
            EXPECT_EQ(chars[i].py, QString::fromUtf8(c.pys[i])) << i;
        }
    }
}

TEST(ScoringEngineResultTest, TheAddedErAndSlashCopiesCarryTheirScores) {
    ordered_json flower = character("花", "huar", 1, {phoneme("h", 90), phoneme("ua", 75)});
    flower["erRef"] = 1;
    const auto er = convert(resultOf({flower}));
    ASSERT_EQ(er.size(), 2u);
    // 75 is the score of the final "ua". The whole character would have 0.4 * 90 + 0.4 * 75 + 0.2
    // * 70 = 80, so the ending copies the final and not the total.
    for (const auto& score :
         {er[1].score, er[1].toneScore, er[1].consonantScore, er[1].rhymeScore}) {
        EXPECT_EQ(score, 75.0);
    }
    EXPECT_EQ(er[1].start, 100);
    EXPECT_EQ(er[1].end, 400);
    EXPECT_FALSE(er[1].tone.has_value());
    EXPECT_FALSE(er[1].consonant.has_value());

    const auto slashes =
        convert(resultOf({character("//", "", 0, {phoneme("h", 90), phoneme("ao", 80)})}));
    ASSERT_EQ(slashes.size(), 2u);
    EXPECT_EQ(slashes[0].score, slashes[1].score);
    EXPECT_DOUBLE_EQ(*slashes[0].score, 82);

    ordered_json deleted = hao();
    deleted["type"] = "delete";
    const auto lost = convert(resultOf({deleted}));
    // A deletion sets isLoss but does not zero the scores, unlike a character that has no phonemes
    // at all.
    EXPECT_EQ(lost[0].isLoss, true);
    EXPECT_DOUBLE_EQ(*lost[0].score, 82) << "scored from its phonemes as any other";
}

TEST(ScoringEngineResultTest, ACharacterWithoutPhonemesIsLostAndTheRestIsKept) {
    // Covers both ways the phonemes can be absent: the null value stands for a record without the
    // key, which is erased below, and the other case keeps the key with an empty array.
    for (const ordered_json& missing : {ordered_json(nullptr), ordered_json::array()}) {
        ordered_json broken = character("天", "tian", 1, missing);
        if (missing.is_null()) {
            broken.erase("phonemes");
        }
        const auto chars = convert(resultOf({broken, hao()}));
        ASSERT_EQ(chars.size(), 2u);
        EXPECT_EQ(chars[0].cn, u"天");
        EXPECT_EQ(chars[0].isLoss, true);
        EXPECT_EQ(chars[0].score, 0.0);
        EXPECT_EQ(chars[0].consonantScore, 0.0);
        EXPECT_EQ(chars[0].rhymeScore, 0.0);
        // The record carries a tone score of 70, yet it becomes 0 along with the others.
        EXPECT_EQ(chars[0].toneScore, 0.0);
        EXPECT_DOUBLE_EQ(*chars[1].score, 82);
    }
}

TEST(ScoringEngineResultTest, EmptyAndShapelessResults) {
    // Keeps the messages, so the test can tell an empty result, which is reported to the user,
    // from other input.
    struct RecordingPresenter : UiPresenter {
        void toast(const QString& message, int, double) override { toasts << message; }
        void showLoading() override {}
        void dismissLoading() override {}
        QStringList toasts;
    } presenter;
    setUiPresenter(&presenter);
    EXPECT_TRUE(convert(QString()).empty());
    EXPECT_TRUE(convert(QStringLiteral("null")).empty());
    // The presenter lives on the stack of this test, so the global pointer has to be reset before
    // it goes out of scope.
    setUiPresenter(nullptr);
    EXPECT_EQ(presenter.toasts, (QStringList{"结果为空，请重试", "结果为空，请重试"}));

    // Valid objects that lack sentences or characters give an empty list without an exception.
    EXPECT_TRUE(convert(QStringLiteral("{}")).empty());
    EXPECT_TRUE(convert(QStringLiteral(R"({"sentenceInfo":[{"refText":"x"}]})")).empty());
    // A top-level value that is no object is refused just like text that does not parse. The
    // exceptions of nlohmann::json are not derived from std::invalid_argument, so callers see one
    // type for both.
    for (const char* bad : {"[1,2]", "abc", "\"text\"", "{\"sentenceInfo\": "}) {
        EXPECT_THROW(convert(QString::fromUtf8(bad)), std::invalid_argument) << bad;
    }
}

// Both ends of a range are allowed: scores run from 0 to 100 and times from 0 to 86400000, which
// is 24 * 60 * 60 * 1000, a day in milliseconds. One value outside is enough to refuse the result
// instead of being clamped.
TEST(ScoringEngineResultTest, ScoresAndTimesOutsideTheirRangesRefuseTheWholeResult) {
    const struct {
        const char* name;
        const char* key;  // of the character, or of its first phoneme when it starts with "0."
        const char* value;
        bool refused;
    } cases[] = {
        {"a huge phoneme score", "0.score", "1e18", true},
        {"a negative phoneme score", "0.score", "-100", true},
        {"a phoneme score just over the top", "0.score", "100.5", true},
        {"a phoneme score past the double range", "0.score", "1e400", true},
        {"a negative tone score", "toneScore", "-1", true},
        {"a huge tone score", "toneScore", "1e308", true},
        {"the largest start time", "startTime", "9223372036854775807", true},
        {"a negative end time", "endTime", "-5", true},
        {"an end time past a day", "endTime", "86400001", true},
        {"the lowest scores", "0.score", "0", false},
        {"the top score", "toneScore", "100", false},
        {"a day's end time", "endTime", "86400000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ordered_json spoilt = hao();
        const std::string key = c.key;
        // Includes the quotes, so the replacement leaves a bare number in the JSON and not a
        // string. The word occurs nowhere else in the record.
        const std::string marker = "\"spoilt\"";
        if (key.starts_with("0.")) {
            // Skips the "0." prefix to get the phoneme's own key, so "0.score" changes the score
            // of the initial.
            spoilt["phonemes"][0][key.substr(2)] = "spoilt";
        } else {
            spoilt[key] = "spoilt";
        }
        // Written into the text: 1e400 has no form as a decoded double.
        QString result = resultOf({spoilt});
        result.replace(QString::fromStdString(marker), QString::fromUtf8(c.value));
        if (c.refused) {
            EXPECT_THROW(convert(result), std::invalid_argument);
        } else {
            EXPECT_EQ(convert(result).size(), 1u);
        }
    }
}

TEST(ScoringEngineResultTest, AResultNestedTooDeeplyIsRefusedAndSavedAsRawText) {
    const QString deep = QStringLiteral("{\"sentenceInfo\":") +
                         QStringLiteral("[").repeated(40000) + QStringLiteral("]").repeated(40000) +
                         u'}';
    // Brackets nested 40000 deep have to end in an ordinary exception and not in exhausted stack
    // space.
    EXPECT_THROW(convert(deep), std::invalid_argument);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep.json"));
    ResultFormatUtils::saveEngineResultToLocalFile(deep, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file holds the whole text as one string, so reading it back needs no deep nesting.
    EXPECT_EQ(nlohmann::json::parse(file.readAll().toStdString()),
              (nlohmann::json{{"raw", deep.toStdString()}}));
}

TEST(ScoringEngineResultTest, MalformedRatiosReadTheirBuiltInValues) {
    // The reference comes from untouched parameters, so the cases hold for whatever the built-in
    // values are.
    const std::vector<TestChar> builtIn = convert(resultOf({hao()}), KtOnlineParamModel());
    const struct {
        const char* name;
        void (*spoil)(KtOnlineParamModel&);
    } cases[] = {
        {"two weights", [](KtOnlineParamModel& e) { e.test_ratio = "0.5_0.5"; }},
        {"weight no number", [](KtOnlineParamModel& e) { e.test_ratio = "0.5_a_0.2"; }},
        {"tone factor", [](KtOnlineParamModel& e) { e.test_ratio_tone_v2 = "half"; }},
        {"two factors", [](KtOnlineParamModel& e) { e.test_ratio_rhyme_v2 = "1_2"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KtOnlineParamModel engine;
        c.spoil(engine);
        const std::vector<TestChar> chars = convert(resultOf({hao()}), engine);
        ASSERT_EQ(chars.size(), builtIn.size());
        // One bad weight discards the whole list. If only the "a" in "0.5_a_0.2" were replaced by
        // 0.4, the score would be 45 + 32 + 14 = 91 instead of 82.
        EXPECT_EQ(chars[0].score, builtIn[0].score);
        EXPECT_EQ(chars[0].toneScore, builtIn[0].toneScore);
    }
}

TEST(ScoringEngineResultTest, EveryConversionLogsItsFactorsForTheMockExam) {
    KtOnlineParamModel engine;
    engine.test_ratio_tone_v2 = QStringLiteral("0.9");
    // Has to exist before the conversions, since their entries are read back through it.
    const MachineExamLog examLog;
    // Even a result without any sentence leaves an entry, so the entry belongs to the call and not
    // to a character.
    ResultFormatUtils::getTestCharListFromResult(QStringLiteral("{}"), engine);
    ResultFormatUtils::getTestCharListFromResult(resultOf({hao()}), engine);
    ASSERT_EQ(examLog.entries().size(), 2u);
    for (const ScoreLog& entry : examLog.entries()) {
        EXPECT_EQ(entry.title, u"单字 声韵母/声调乘系数");
        EXPECT_EQ(entry.onlineParam,
                  u"test_ratio_consonant_v2,test_ratio_rhyme_v2,test_ratio_tone_v2,test_ratio_xf");
        // Shows the values in use, so the three parameters left unset appear with their built-in
        // values next to the 0.9.
        EXPECT_EQ(entry.onlineParamValue.json(), "1,1,0.9,0.4_0.4_0.2");
        // The entry records factors and no deduction, so the field stays unset instead of being 0.
        EXPECT_FALSE(entry.reduceScore.has_value());
    }
}

TEST(ScoringEngineResultTest, RawResultsAreSavedAsIndentedJson) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        const char* text;
        // The keys keep the order of the input, b before a, and Chinese text is written as it is,
        // not as escape sequences. Text that does not parse is wrapped under "raw", and blank text
        // produces no file.
        const char* written;  // nullptr: no file
    } cases[] = {
        {"object", R"({"b":1,"a":[true,"好"]})",
         "{\n  \"b\": 1,\n  \"a\": [\n    true,\n    \"好\"\n  ]\n}"},
        {"not json", "abc", "{\n  \"raw\": \"abc\"\n}"},
        {"blank", "  ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The test does not create the nested folder, so saving has to do it.
        const QString path = dir.filePath(QStringLiteral("nested/%1.json").arg(c.name));
        ResultFormatUtils::saveEngineResultToLocalFile(QString::fromUtf8(c.text), path);
        QFile file(path);
        if (!c.written) {
            EXPECT_FALSE(file.exists());
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()), QString::fromUtf8(c.written));
    }
}

}  // namespace
