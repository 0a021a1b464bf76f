/*
 * Ties five remote parameter records to their JSON keys, with one field table and one macro line
 * for each record. In four of them the fields start absent, so a reader can tell a missing setting
 * from a set one and apply its own fallback. The wrong-word retest record instead starts from
 * built-in values. Switches travel as texts and are turned into booleans by the small methods of
 * the structs.
 */
#include "entity/train_params_entity.h"

#include "generated/json/base/record_io.h"

using records::field;

template <>
struct records::RecordFields<CompareAiParamsEntity> {
    using E = CompareAiParamsEntity;
    // aiTipsList is held as a raw JSON value, so its elements need no record type or table of
    // their own.
    static constexpr auto fields = std::tuple{
        field("aiTipsSwitch", &E::aiTipsSwitch),
        field("aiTipsList", &E::aiTipsList),
        field("singleTrainSwitch", &E::singleTrainSwitch),
        field("singleTrainScore", &E::singleTrainScore),
        field("singleTrainTips", &E::singleTrainTips),
        field("singleTrainBtn", &E::singleTrainBtn),
        field("persistentErrorCount", &E::persistentErrorCount),
        field("persistentErrorBtn", &E::persistentErrorBtn),
        field("persistentErrorTip", &E::persistentErrorTip),
        field("singleTrainBtn1", &E::singleTrainBtn1),
    };
};

template <>
struct records::RecordFields<MainTestTrainWeekEntity> {
    static constexpr auto fields = std::tuple{
        field("switchStr", &MainTestTrainWeekEntity::switchStr),
        field("weakScore", &MainTestTrainWeekEntity::weakScore),
    };
};

template <>
struct records::RecordFields<TrainConfigParamEntity> {
    using E = TrainConfigParamEntity;
    // The three score lines have no default here; the fallback belongs to whoever reads them.
    static constexpr auto fields = std::tuple{
        field("trainMultiPinyinDialogTips", &E::trainMultiPinyinDialogTips),
        field("trainDurationExplainTips", &E::trainDurationExplainTips),
        field("scoreLine", &E::scoreLine),
        field("subTypeScoreHighLine", &E::subTypeScoreHighLine),
        field("subTypeScoreLowLine", &E::subTypeScoreLowLine),
        field("trainScoreExplainTips", &E::trainScoreExplainTips),
    };
};

template <>
struct records::RecordFields<SingleTrainParamsEntity> {
    using E = SingleTrainParamsEntity;
    // Both switches stay texts in the record. They count as on for exactly "on"; an absent value,
    // "ON" or "1" counts as off.
    static constexpr auto fields = std::tuple{
        field("switchStr", &E::switchStr),
        field("weaknessCount", &E::weaknessCount),
        field("multiSelectMaxCount", &E::multiSelectMaxCount),
        field("pyGroupSwitch", &E::pyGroupSwitch),
    };
};

template <>
struct records::RecordFields<WrongWordRetestModel> {
    // range is a sum of bits: 7 is 1 + 2 + 4 and covers all three parts, while 5 is 1 + 4 and
    // leaves out the words.
    static constexpr auto fields = std::tuple{
        field("type", &WrongWordRetestModel::type),
        field("range", &WrongWordRetestModel::range),
        field("switchStr", &WrongWordRetestModel::switchStr),
        field("tryTimes", &WrongWordRetestModel::tryTimes),
        field("maxWords", &WrongWordRetestModel::maxWords),
        field("upload", &WrongWordRetestModel::upload),
        field("tips", &WrongWordRetestModel::tips),
        field("bothEngineTimes", &WrongWordRetestModel::bothEngineTimes),
        field("noTestTimes", &WrongWordRetestModel::noTestTimes),
        field("noTestRemainingCount", &WrongWordRetestModel::noTestRemainingCount),
    };
};

// These lines have to follow the five specializations, which must be declared before their first
// use. A new record needs a table above and a line here.
RECORD_JSON_IO(CompareAiParamsEntity)
RECORD_JSON_IO(MainTestTrainWeekEntity)
RECORD_JSON_IO(TrainConfigParamEntity)
RECORD_JSON_IO(SingleTrainParamsEntity)
RECORD_JSON_IO(WrongWordRetestModel)
