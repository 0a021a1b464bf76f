#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/test_char.h"

struct KtOnlineParamModel;
struct ScoreLog;
struct ScoringInputs;

// What an item is built with; absent values stay absent.
struct TestSubjectSetup {
    std::optional<int64_t> encode{};
    std::optional<int64_t> type{};
    std::optional<int64_t> time{};
    std::optional<int64_t> subTime{};
    std::optional<int64_t> count{};
    std::optional<int64_t> amountPerPar{};
    DyeWordPinList dwps{};
    std::optional<int64_t> zebra{};
    std::optional<QString> auName{};
    std::optional<QString> auFormat{};
};

// The engine scoring parameters an item reads when it is built; the built-in values.
struct TestSubjectEngineParams {
    int64_t phonemeScoreLoss = 5;                           // "test_phoneme_score_loss"
    QString specialMaterialSwitch = QStringLiteral("2");    // "test_special_material_switch"
    QString subCoefficient90 = QStringLiteral("1.15_1.1");  // "test_xs_sub_coefficient_90"
};

// The remote switches the marking of characters and words reads.
struct TestSubjectMarkingSwitches {
    bool multiPinyinToneScoreForceTrue = false;  // "multi_pinyin_tone_score_force_true"
    // Whether a character is one of the polyphones; none is while no table is given.
    std::function<bool(const QString& word)> isPolyphonic{};
    // Whether the recognised reading of a word is an accepted alternative of its correct
    // pinyin; none is while no whitelist is given.
    std::function<bool(const QString& correctPinyin, const QString& recPinyin, const QString& word)>
        isAcceptedAlternative{};
};

// One item of a paper or of a training run: its marks, flat and by part, the engine's
// characters, scores, reading counts and the dye thresholds its scoring reads.
struct TestSubject {
    static constexpr std::string_view typeName = "TestSubject";

    std::optional<QString> id;
    std::optional<int64_t> encode;
    std::optional<int64_t> type;
    int64_t mixType = 0;
    std::optional<int64_t> time;
    std::optional<int64_t> subTime;
    std::optional<int64_t> count;
    std::optional<int64_t> index;
    std::vector<QString> texts;
    DyeWordPinList dyeWordPins;
    std::optional<std::vector<std::vector<LineContentEntity>>> paragraphs;
    std::vector<DyeWordPinList> dyeWordPinSs;
    std::optional<int64_t> zebra;
    std::vector<TestChar> testChars;
    double score = 0.0;
    std::optional<int64_t> fluency;
    double subScore = 0.0;
    int64_t wrongCount = 0;
    int64_t errorDialogTimes = 1;
    std::optional<QString> auName;
    std::optional<QString> auFormat;
    double subScoreRatio = 1.0;
    double ratioScore = 70.0;
    double yScore = 0.0;
    int64_t realReadCount = 0;
    double realReadTime = 1.0;
    int64_t realReadCountSub = 0;
    double realReadTimeSub = 1.0;
    std::optional<int64_t> amountPerPar;
    std::optional<int64_t> volumeFromEngineResult;
    std::optional<QString> courseTitle;
    std::optional<QString> courseName;
    std::optional<QString> articleTitle;
    std::optional<int64_t> pauseTimes;
    std::optional<double> snr;
    std::vector<int64_t> volumeSubList;
    double coefficient90A = 1.15;
    double coefficient90B = 1.1;
    int64_t lossScore = 5;
    int64_t typeFrom = 2;
    std::optional<bool> calculateWordGroupScore = false;
    std::vector<CharScoreUp> charScoreUps;
    std::vector<double> phonemeScores = std::vector<double>(6, 0.0);
    std::vector<int64_t> phonemeCounts = std::vector<int64_t>(6, 0);
    double orangeScore = 80.0;
    double redScore = 60.0;
    double orangeScore3 = 80.0;
    double redScore3 = 60.0;

    TestSubject() : TestSubject(TestSubjectSetup{}) {}
    // Throws std::invalid_argument for malformed engine parameters.
    explicit TestSubject(TestSubjectSetup setup,
                         const TestSubjectEngineParams& engine = TestSubjectEngineParams{});

    static TestSubject fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // Fails: the record has no short form of its own.
    [[noreturn]] nlohmann::ordered_json toJsonOss() const;

    // The item's score: marks the item, then passes the raw average through the core curve,
    // its type's deductions and the speed deduction of the last reading, rounded to 2
    // decimals. Character and word items add it to the running total. A malformed engine
    // parameter reads its built-in value.
    double overSub(std::vector<TestChar>& chars, const ScoringInputs& inputs,
                   std::optional<int64_t> testIndex = std::nullopt,
                   const TestSubjectMarkingSwitches& switches = {});
    // The dye digit of a score: "0" above `orangeScore`, "1" above `redScore`, else "2",
    // which counts in `wrongCount`. A passage item first takes its passage thresholds.
    QString score2dye(double value);
    // The marks of the current part: the item's own objects, not copies.
    DyeWordPinList getShowWords() const;
    void addScore(double value);
    void addRealReadCount(int64_t count);
    void addRealReadTime(double seconds);
    // Characters per minute over all readings, and over the last one; 0 without time.
    int64_t getReadSpeed() const;
    int64_t getReadSpeedSub() const;
    // Whole seconds from the first non-zero start to the last end of the characters.
    static int64_t getTestTime(const std::vector<TestChar>& chars);
    // Whether the engine lost the character: flagged, or all three part scores exactly 0.
    static bool isLoss(const TestChar& testChar);
    // Adds a scored character to the phoneme slots named by the digits 1 to 6 of `types` and
    // its tone score to the tone slot; lost or low-scoring characters add nothing.
    void getPhonemeScoreFromTypesAndSyll(const QString& types, const TestChar& testChar);
    // The category code of a character ("12" for zh + ang), adding it to the phoneme slots.
    QString getOneWordTypeStr(const TestChar& testChar);
    // Marks a character or word item: pairs its marks with the engine characters by position,
    // writes their digits, triples, score texts and times, collects the upload records and
    // phoneme sums, and returns the raw average (0 when nothing was marked). Changes the
    // characters' scores in place; the mock-exam state's log gets the factors and the sums. A
    // malformed weight or factor reads its built-in value.
    double dyePhonemeMulti(std::vector<TestChar>& chars, const KtOnlineParamModel& engine,
                           const TestSubjectMarkingSwitches& switches = {});
    // Marks a passage or proposition-speaking item character by character and returns its raw
    // average (0 when no character counts). Changes the characters' scores in place; an item
    // without marks gets one mark per character; the mock-exam state's log gets the factors and
    // the sum. A malformed weight or factor reads its built-in value.
    double dyePhonemeArt(std::vector<TestChar>& chars, const KtOnlineParamModel& engine);
    // Whether the last "count_end_wrong_word_limit" characters before the end (a passage's
    // "//" mark) hold any sound. Throws std::invalid_argument for a limit that is no integer.
    bool isReadOk(const std::vector<TestChar>& chars, const KtOnlineParamModel& engine) const;
    // A character's initial, final and tone score weighted by its class's multiplier. Throw
    // std::invalid_argument for a multiplier list too short or not numeric.
    static double getConsonantScoreByRatio(const TestChar& c, const KtOnlineParamModel& engine);
    static double getRhymeScoreByRatio(const TestChar& c, const KtOnlineParamModel& engine);
    static double getToneScoreByRatio(const TestChar& c, const KtOnlineParamModel& engine);
    // The user's id, "_" and the time in microseconds since the epoch.
    void setupTestId(const QString& loggedInUserId, int64_t nowMicros);
    void diaclog() { --errorDialogTimes; }
    void setCalculateWordGroupScore() { calculateWordGroupScore = true; }

    QString getAuName() const { return auName.value_or(QString()); }
    // Whether the current part is the last; false while no part is current.
    bool isOver() const { return index && count == *index + 1; }

private:
    // The dye digit of a character: "4" when lost, "1" for a "0" with a flawed triple.
    QString charDye(const TestChar& c, const QString& triple);
    // The digits of the initial, final and tone scores.
    QString tripleOf(const TestChar& c);
    double markSingleCharacter(DyeWordPin& pin, std::vector<TestChar>& chars, size_t k,
                               const std::vector<double>& weights, double c3, double c0,
                               const TestSubjectMarkingSwitches& switches);
    // Returns the sum of the marked characters' scores; advances `k` past them.
    double markWord(DyeWordPin& pin, std::vector<TestChar>& chars, size_t& k,
                    const std::vector<double>& weights, double c33, double c0,
                    const KtOnlineParamModel& engine, const TestSubjectMarkingSwitches& switches);
    void splitIntoParts(int64_t lastDigit);
    void applyEngineParams(int64_t lastDigit, const TestSubjectEngineParams& engine);
};
