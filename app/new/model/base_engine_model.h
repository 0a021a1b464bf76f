/*
 * Holds the scoring parameters as plain values with built-in defaults, so a default-constructed
 * model is already filled in. Many parameters pack several numbers into one string joined by
 * underscores, and this type neither splits nor checks them. Only the forward declarations of the
 * JSON library are needed here, which spares files including this header the full library.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// The engine scoring parameters under camel-case keys; the scoring code reads KtOnlineParamModel.
struct BaseEngineModel {
    static constexpr std::string_view typeName = "BaseEngineModel";

    // Three numbers in one text, 0.4, 0.4 and 0.2, which add up to 1.
    QString testRatio = QStringLiteral("0.4_0.4_0.2");
    QString consonantScoreRatio = QStringLiteral("1");
    QString rhymeScoreRatio = QStringLiteral("1");
    QString toneScoreRatio = QStringLiteral("1");
    // Five falling numbers; rhymeGrade and consonantGrade below hold seven, so code that splits
    // these texts cannot assume one common length.
    QString toneGrade = QStringLiteral("95_90_85_80_60");
    QString rhymeGradePhoneme = QStringLiteral("95_90_80_70_60");
    QString consonantGradePhoneme = QStringLiteral("95_90_80_70_60");
    QString rhymeGrade = QStringLiteral("95_90_85_80_75_70_60");
    QString consonantGrade = QStringLiteral("95_90_85_80_75_70_60");
    int64_t voiceAlgorithmLowScore = 50;
    int64_t voiceAlgorithmDeductionScore = 0;
    int64_t voiceAlgorithmBaseScore = 90;
    // These two have no default: an empty optional means no value was given, which stays distinct
    // from an empty text.
    std::optional<QString> useNewErAlgorithm;
    std::optional<QString> switchNewSubRatioCal;
    QString scoreSubSpeedList = QStringLiteral("0_0_0_0_0");
    int64_t mistakeReadGrade = 15;
    int64_t lowScoreGrade = 80;
    QString paperResultPhonemeToneScoreSection = QStringLiteral("80_60");
    QString paperResultPhonemeRhymeScoreSection = QStringLiteral("80_60");
    QString paperResultPhonemeConsonantScoreSection = QStringLiteral("80_60");
    QString resultToneRatio = QStringLiteral("1");
    QString testXsSubCoefficient90 = QStringLiteral("1.15_1.1");
    // The parts need not share a scale: two factors of 1.45 are followed by 70.
    QString testXsPhonemeNewRatio = QStringLiteral("1.45_1.45_70");
    QString volumeGradeNew = QStringLiteral("30_70");
    QString resultPhonemeSub = QStringLiteral("sub");
    int64_t testPhonemeScoreLoss = 5;
    QString testVolumeDividers3 = QStringLiteral("15_35_60");
    QString testVolumeDividers2 = QStringLiteral("15_35_60");
    QString testVolumeDividers1 = QStringLiteral("15_35_60");
    QString testVolumeDividers0 = QStringLiteral("15_35_60");
    // Each of the next five texts holds four rising numbers. The first two are equal by default
    // but are separate parameters, so changing one leaves the other as it is.
    QString testSpeedDividers4 = QStringLiteral("120_155_205_235");
    QString testSpeedDividers3 = QStringLiteral("120_155_205_235");
    QString testSpeedDividers2 = QStringLiteral("40_55_100_130");
    QString testSpeedDividers1 = QStringLiteral("31_36_67_80");
    QString testSpeedDividers12 = QStringLiteral("35_50_100_130");
    // Empty by default, unlike the five before it, so splitting it yields no numbers.
    QString testSpeedDividersDefaultValue;
    // A single number kept as text, unlike the int64_t members, so it must be converted before any
    // arithmetic.
    QString countEndWrongWordLimit = QStringLiteral("70");
    QString testSpecialMaterialSwitch = QStringLiteral("2");
    QString coefficientTone3 = QStringLiteral("1.65");
    QString coefficientTone33 = QStringLiteral("1.5");
    QString coefficientTone0 = QStringLiteral("1.3");
    QString switchTone33New;
    QString testSubScoreRatio = QStringLiteral("1_1_1_1");
    QString testConsonantScoreRatio = QStringLiteral("1_1_1_1_1_1");
    QString testRhymeScoreRatio = QStringLiteral("1_1_1_1_1_1");
    QString testToneScoreRatio = QStringLiteral("1_1_1_1");
    QString testRatioXs = QStringLiteral("0.4_0.4_0.2");
    QString testRatioConsonant = QStringLiteral("1");
    QString testRatioRhyme = QStringLiteral("1");
    QString testRatioTone = QStringLiteral("1");
    QString testXsScoreSub549 = QStringLiteral("1.3_1.55_1.25_70");
    QString zelTestXsSubCoefficient90 = QStringLiteral("1.12_1.0");
    QString testXsSpecialMaterialSwitch = QStringLiteral("1");
    QString testDyeXs = QStringLiteral("80_60");
    QString testDyeXs3 = QStringLiteral("80_60");

    static BaseEngineModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // Compares member by member, and the packed numbers as text: "1.12_1.0" and "1.12_1" count as
    // different although their numbers are equal. Two empty optionals are equal.
    friend bool operator==(const BaseEngineModel&, const BaseEngineModel&) = default;
};
