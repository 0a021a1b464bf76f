#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// Remote parameter records read from a JSON object each; every field starts absent.

#define TRAIN_PARAMS_RECORD_API(R)                         \
    static constexpr std::string_view typeName = #R;       \
    static R fromJson(const nlohmann::ordered_json& json); \
    nlohmann::ordered_json toJson() const;                 \
    QString toString() const;

// Carried only.
struct CompareAiParamsEntity {
    TRAIN_PARAMS_RECORD_API(CompareAiParamsEntity)

    std::optional<QString> aiTipsSwitch;
    JsonValue aiTipsList;  // objects nothing reads, kept as they came
    std::optional<QString> singleTrainSwitch;
    std::optional<int64_t> singleTrainScore;
    std::optional<QString> singleTrainTips;
    std::optional<QString> singleTrainBtn;
    std::optional<int64_t> persistentErrorCount;
    std::optional<QString> persistentErrorBtn;
    std::optional<QString> persistentErrorTip;
    std::optional<QString> singleTrainBtn1;
};

// Carried only.
struct MainTestTrainWeekEntity {
    TRAIN_PARAMS_RECORD_API(MainTestTrainWeekEntity)

    std::optional<QString> switchStr;
    std::optional<int64_t> weakScore;
};

struct TrainConfigParamEntity {
    TRAIN_PARAMS_RECORD_API(TrainConfigParamEntity)

    std::optional<QString> trainMultiPinyinDialogTips;
    std::optional<QString> trainDurationExplainTips;
    std::optional<int64_t> scoreLine;             // readers use 80 when absent
    std::optional<int64_t> subTypeScoreHighLine;  // readers use 80 when absent
    std::optional<int64_t> subTypeScoreLowLine;   // readers use 60 when absent
    std::optional<QString> trainScoreExplainTips;
};

struct SingleTrainParamsEntity {
    TRAIN_PARAMS_RECORD_API(SingleTrainParamsEntity)

    std::optional<QString> switchStr;
    std::optional<int64_t> weaknessCount;
    std::optional<int64_t> multiSelectMaxCount;
    std::optional<QString> pyGroupSwitch;

    bool switchBool() const { return switchStr == u"on"; }
    bool pyGroupSwitchBool() const { return pyGroupSwitch == u"on"; }
};

struct WrongWordRetestModel {
    TRAIN_PARAMS_RECORD_API(WrongWordRetestModel)

    QString switchStr = QStringLiteral("off");
    QString upload = QStringLiteral("off");

    // Off: no wrong-word retest set is made for a paper.
    bool switchBool() const { return switchStr == u"on"; }
    // On: the wrong-word result page uploads the remaining wrong words.
    bool uploadBool() const { return upload == u"on"; }
};

#undef TRAIN_PARAMS_RECORD_API
