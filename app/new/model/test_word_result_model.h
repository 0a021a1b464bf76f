#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// One character of a paper's result file, in short keys.
struct TestWordResultArticleResult {
    static constexpr std::string_view typeName = "TestWordResultArticleResult";

    QString word;
    QString pinyin;
    int64_t dye = 0;
    double score = 0.0;
    std::optional<double> consonantScore;
    std::optional<double> rhymeScore;
    std::optional<double> toneScore;

    static TestWordResultArticleResult fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// A paper's result file: the characters of each part of the test.
struct TestWordResultModel {
    static constexpr std::string_view typeName = "TestWordResultModel";

    std::vector<TestWordResultArticleResult> wordResult;
    std::vector<TestWordResultArticleResult> termResult;
    std::vector<TestWordResultArticleResult> articleResult;
    std::vector<TestWordResultArticleResult> topicResult;

    static TestWordResultModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
