#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/test_char.h"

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

    QString getAuName() const { return auName.value_or(QString()); }
    // Whether the current part is the last; false while no part is current.
    bool isOver() const { return index && count == *index + 1; }

private:
    void splitIntoParts(int64_t lastDigit);
    void applyEngineParams(int64_t lastDigit, const TestSubjectEngineParams& engine);
};
