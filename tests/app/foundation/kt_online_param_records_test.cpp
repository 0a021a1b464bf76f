/*
 * Checks how the parameter records are read from JSON and written back. Reading is lenient: a
 * scalar that cannot be converted leaves a default or an empty field, while a malformed section
 * stays unset. Writing is strict for records with unset sections and throws instead of leaving
 * them out. The tests cover both directions, with key counts and round trips to notice a field
 * that is missing on one side.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "generated/json/base/json_convert.h"

#include "entity/kt_online_param_model.h"
#include "entity/online_parameters_model.h"
#include "entity/train_params_entity.h"
#include "new/model/base_engine_model.h"

using Json = nlohmann::ordered_json;

namespace {

TEST(KtOnlineParamModelTest, ReadsEachKeyLenientlyAndKeepsBuiltInsOtherwise) {
    EXPECT_EQ(KtOnlineParamModel::fromJson(Json::object()), KtOnlineParamModel());
    // 80 is the built-in value, so the last two rows show that unreadable text and null leave it
    // alone, while "85" is parsed and 85.9 is cut to 85.
    const std::vector<std::pair<Json, int64_t>> grades = {
        {"85", 85}, {85.9, 85}, {"high", 80}, {nullptr, 80}};
    for (const auto& [value, expected] : grades) {
        EXPECT_EQ(KtOnlineParamModel::fromJson(Json{{"low_score_grade", value}}).low_score_grade,
                  expected)
            << value.dump();
    }
    // The field is text, so a number is taken as its JSON text. Null does not clear it; the
    // built-in ratio stays.
    EXPECT_EQ(KtOnlineParamModel::fromJson(Json{{"test_ratio", 0.5}}).test_ratio, u"0.5");
    EXPECT_EQ(KtOnlineParamModel::fromJson(Json{{"test_ratio", nullptr}}).test_ratio,
              u"0.4_0.4_0.2");
    // Spellings are exact.
    EXPECT_EQ(KtOnlineParamModel::fromJson(Json{{"fluencyreduceswitch", "on"}}),
              KtOnlineParamModel());
}

TEST(KtOnlineParamModelTest, WritesEightyThreeKeysThatReadBackEqual) {
    KtOnlineParamModel model;
    // Two fields are moved off their defaults first. Otherwise the read-back check below would
    // also pass if reading ignored its input.
    model.fluencyReduceSwitch = QStringLiteral("on");
    model.test_phoneme_score_loss = 7;
    const Json json = model.toJson();
    // A field added to or removed from the written form changes this count.
    EXPECT_EQ(json.size(), 83u);
    EXPECT_EQ(json.begin().key(), "test_ratio");
    EXPECT_TRUE(json.at("voice_algorithm_low_score").is_number_integer());
    EXPECT_EQ(json.at("fluencyReduceSwitch"), "on");
    EXPECT_EQ(KtOnlineParamModel::fromJson(json), model);
    // The argument wins over the model it is called on: the changed "on" and 7 are gone from the
    // copy.
    EXPECT_EQ(model.copyWithModel(KtOnlineParamModel()), KtOnlineParamModel());
}

TEST(BaseEngineModelTest, EmptyMapGivesDefaultsAndNullSwitches) {
    const auto model = BaseEngineModel::fromJson(Json::object());
    EXPECT_EQ(model, BaseEngineModel());
    const Json json = model.toJson();
    EXPECT_EQ(json.size(), 55u);
    // The key is written with a null value. at() would throw if the key were absent.
    EXPECT_TRUE(json.at("useNewErAlgorithm").is_null());
    EXPECT_EQ(
        BaseEngineModel::fromJson(Json{{"voiceAlgorithmLowScore", "55"}}).voiceAlgorithmLowScore,
        55);
    // 50 is the default, kept because "abc" is not a number.
    EXPECT_EQ(
        BaseEngineModel::fromJson(Json{{"voiceAlgorithmLowScore", "abc"}}).voiceAlgorithmLowScore,
        50);
}

TEST(OnlineParametersModelTest, MalformedValuesKeepDefaultsAndBadOrMissingSectionsStayUnset) {
    // Each section is damaged in its own way: a number among texts, switches given as text, an
    // empty object, a list where an object belongs, and words where a number belongs.
    const auto model = OnlineParametersModel::fromJson(Json::parse(R"({
      "state": "successful",
      "params": {
        "config": {"homeSubTitle": ["a", 2]},
        "tesselEval": {"openKt": "no", "online": "1"},
        "testProcess": {},
        "regionalCoursesAndVolume": {"openRegionalCourses": "true"},
        "propositionSpeakingResult": [],
        "task": {"taskNotifyShowTime": "soon"}
      }})"));
    const auto& params = model.params.value();
    EXPECT_EQ(params.config->homeSubTitle, (std::vector<QString>{u"a"_qs, u"2"_qs}));
    // The config section is present but lacks this key, so the five built-in tags stand.
    EXPECT_EQ(params.config->homePracticeTabTags.size(), 5u);
    EXPECT_FALSE(params.tesselEval->openKt);
    EXPECT_TRUE(params.tesselEval->online);
    EXPECT_TRUE(params.testProcess->openTestGuidedTalk);
    EXPECT_TRUE(params.regionalCoursesAndVolume->openRegionalCourses);
    // A list cannot be read as a section, so the section is left unset rather than filled with
    // defaults. An empty object, as for testProcess above, does give the defaults.
    EXPECT_FALSE(params.propositionSpeakingResult.isSet());
    EXPECT_FALSE(params.shortTextErrors.isSet());  // missing from the document
    EXPECT_EQ(params.task->taskNotifyShowTime, 5);
    // Reading tolerated the unset sections, but writing refuses them.
    EXPECT_THROW((void)model.toJson(), UnsetFieldError);

    // Lists are stricter than scalars: a null element makes the whole read throw instead of
    // falling back to the built-in tags.
    EXPECT_THROW(OnlineParametersConfigModel::fromJson(
                     Json::parse(R"({"homePracticeTabTags": ["", null]})")),
                 JsonConvertError);
}

TEST(OnlineParametersModelTest, MissingSectionKeysTakeDefaultsAndAreWrittenBack) {
    const auto params = OnlineParams::fromJson(Json::parse(
        R"({"config": {}, "tesselEval": {}, "testProcess": {}, "regionalCoursesAndVolume": {},
            "propositionSpeakingResult": {"feedbackSize": 2.9}, "shortTextErrors": {},
            "task": {}})"));
    // 2.9 is cut to 2, and the keys not given take their defaults. The section is then written
    // with its eight keys although only one was read.
    EXPECT_EQ(params.propositionSpeakingResult->feedbackSize, 2);
    EXPECT_EQ(params.propositionSpeakingResult->circleRange, u"60-80");
    const Json written = params.toJson();
    EXPECT_EQ(written.at("propositionSpeakingResult").size(), 8u);
    EXPECT_EQ(written.at("config").at("homeTitle"), "OravinSonaraVessa版");
    // Writing would throw on an unset section, so this also shows that withDefaults() fills them
    // in.
    EXPECT_EQ(OnlineParams::withDefaults().toJson().at("task"),
              OnlineParametersTaskModel().toJson());
}

TEST(TrainParamsEntityTest, RemoteObjectsReadOnlyWhatConvertsAndSwitchesAreExact) {
    const auto single = SingleTrainParamsEntity::fromJson(Json{{"switchStr", "on"}});
    EXPECT_TRUE(single.switchBool());
    EXPECT_FALSE(single.weaknessCount);
    EXPECT_FALSE(single.pyGroupSwitchBool());
    // The switch text is compared exactly, without trimming or case folding, so "ON" and " on"
    // both count as off. A missing switch counts as off too.
    for (const char* text : {"ON", " on", "off"}) {
        EXPECT_FALSE(WrongWordRetestModel::fromJson(Json{{"switchStr", text}}).switchBool());
    }
    EXPECT_FALSE(WrongWordRetestModel().uploadBool());
    const auto compare = CompareAiParamsEntity::fromJson(
        Json::parse(R"({"aiTipsList": [{"x": 1}, 3], "singleTrainScore": "x"})"));
    // The list is kept as raw JSON, so the 3 next to the object is neither dropped nor refused.
    // The unreadable score just stays empty.
    EXPECT_EQ(compare.aiTipsList.json().size(), 2u);
    EXPECT_FALSE(compare.singleTrainScore);
    EXPECT_TRUE(TrainConfigParamEntity().toJson().at("scoreLine").is_null());
}

}  // namespace
