/*
 * Declares the scoring parameters with working defaults, so a default-constructed object is usable
 * before any JSON is read.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The parameters with which words are dyed and scored.
struct WordDyeParam {
    static constexpr std::string_view typeName = "WordDyeParam";

    double orangeScore = 80.0;
    double redScore = 60.0;
    // The three default ratios add up to one: 0.4 + 0.4 + 0.2. Nothing in the struct enforces this
    // for other values.
    double phone0Ratio = 0.4;
    double phone1Ratio = 0.4;
    double toneRatio = 0.2;
    double toneCoefficient3 = 1.3;
    double toneCoefficient33 = 1.5;
    double toneCoefficient0 = 1.3;
    int64_t lossScore = 5;
    double subRatio0 = 1.23;
    double subRatio1 = 1.55;
    double subRatio2 = 1.25;
    double subRatio3 = 1.25;
    double subRatioEffectScore = 70.0;
    double coefficient90a = 1.12;
    double coefficient90b = 1.0;
    int64_t typeFrom = 1;
    // Starts as false, not as empty; an empty optional is a third state that compares unequal to
    // false.
    std::optional<bool> calculateWordGroupScore = false;
    double scoreAvg = 0.0;
    double scoreAvgSub = 0.0;
    std::vector<double> phonemeScores;
    std::vector<double> phonemeCounts;

    static WordDyeParam fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;

    // Compares doubles exactly, so 0.1 + 0.2 differs from 0.3, and an object holding a NaN is
    // unequal even to itself.
    friend bool operator==(const WordDyeParam&, const WordDyeParam&) = default;
};
