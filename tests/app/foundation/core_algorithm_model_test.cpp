/*
 * Checks how scoring parameters are read from JSON that may be incomplete or loosely typed. Values
 * that cannot be used fall back to the built-in model, and a model that is written out must read
 * back equal.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "entity/core_algorithm_model.h"

using Json = nlohmann::ordered_json;

namespace {

TEST(CoreAlgorithmModelTest, MissingOrMalformedKeysKeepTheirBuiltInValues) {
    EXPECT_EQ(CoreAlgorithmModel::fromJson(Json::object()), CoreAlgorithmModel::builtIn());
    // A flag, plain words, null and an infinite number are all refused, each leaving its own field
    // at the built-in value without failing the read.
    const auto model = CoreAlgorithmModel::fromJson(
        Json::parse(R"({"coreScore": true, "wordParams": "abc", "termParams": null,
                        "articleReadTime": "x", "benchmarkScore": "Infinity"})"));
    EXPECT_EQ(model, CoreAlgorithmModel::builtIn());
}

TEST(CoreAlgorithmModelTest, ReadsNumbersAndTextsLeniently) {
    struct Case {
        const char* json;
        double coreScore;
        int64_t articleReadTime;
    };
    // Numbers may come as text, with blanks around them or in hexadecimal: "0x10" gives 16.
    // Whole-number fields drop the fraction and do not round, so "85.9" gives 85.
    const Case cases[] = {
        {R"({"coreScore": "60", "articleReadTime": 90.7})", 60.0, 90},
        {R"({"coreScore": 55, "articleReadTime": "85.9"})", 55.0, 85},
        {R"({"coreScore": " 70.5 ", "articleReadTime": "0x10"})", 70.5, 16},
    };
    for (const auto& c : cases) {
        const auto model = CoreAlgorithmModel::fromJson(Json::parse(c.json));
        EXPECT_EQ(model.coreScore, c.coreScore) << c.json;
        EXPECT_EQ(model.articleReadTime, c.articleReadTime) << c.json;
    }
}

TEST(CoreAlgorithmModelTest, CoreScoreThatWouldDivideByZeroOrFlipSignIsRefused) {
    // Both zero and a negative value, even as text, give the built-in 60.
    for (const char* json : {R"({"coreScore": 0})", R"({"coreScore": "-5"})"}) {
        EXPECT_EQ(CoreAlgorithmModel::fromJson(Json::parse(json)).coreScore, 60.0) << json;
    }
}

TEST(CoreAlgorithmModelTest, BenchmarkSwitchIsOnOnlyForTrueOrOnInAnyCase) {
    // Only the words count, so the number 1 and the text "1" both leave the switch off.
    const std::vector<std::pair<Json, bool>> cases = {{"ON", true},  {"True", true}, {"on", true},
                                                      {1, false},    {"1", false},   {"yes", false},
                                                      {false, false}};
    for (const auto& [value, expected] : cases) {
        const auto model = CoreAlgorithmModel::fromJson(Json{{"benchmarkReduceSwitch", value}});
        EXPECT_EQ(model.benchmarkReduceSwitch, expected) << value.dump();
    }
}

TEST(CoreAlgorithmModelTest, WritesThirteenKeysInOrderAndReadsThemBack) {
    CoreAlgorithmModel model;
    model.topicParams = 4.5;
    model.benchmarkReduceSwitch = false;
    const Json json = model.toJson();
    EXPECT_EQ(json.begin().key(), "coreScore");
    EXPECT_EQ(json.size(), 13u);
    // Must stay a whole number in the JSON, not 90.0.
    EXPECT_TRUE(json.at("articleReadTime").is_number_integer());
    EXPECT_EQ(CoreAlgorithmModel::fromJson(json), model);
    // Values of the model passed in win over those of the model it is called on.
    EXPECT_EQ(CoreAlgorithmModel::builtIn().copyWithModel(model), model);
}

}  // namespace
