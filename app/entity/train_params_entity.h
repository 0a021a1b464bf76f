#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/record_api.h"

// Remote parameter records read from a JSON object each; every field starts absent.

// Carried only.
struct CompareAiParamsEntity {
    RECORD_JSON_API(CompareAiParamsEntity)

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
    RECORD_JSON_API(MainTestTrainWeekEntity)

    std::optional<QString> switchStr;
    std::optional<int64_t> weakScore;
};

struct TrainConfigParamEntity {
    RECORD_JSON_API(TrainConfigParamEntity)

    std::optional<QString> trainMultiPinyinDialogTips{};
    std::optional<QString> trainDurationExplainTips{};
    std::optional<int64_t> scoreLine{};             // readers use 80 when absent
    std::optional<int64_t> subTypeScoreHighLine{};  // readers use 80 when absent
    std::optional<int64_t> subTypeScoreLowLine{};   // readers use 60 when absent
    std::optional<QString> trainScoreExplainTips{};
};

struct SingleTrainParamsEntity {
    RECORD_JSON_API(SingleTrainParamsEntity)

    std::optional<QString> switchStr;
    std::optional<int64_t> weaknessCount;
    std::optional<int64_t> multiSelectMaxCount;
    std::optional<QString> pyGroupSwitch;

    bool switchBool() const { return switchStr == u"on"; }
    bool pyGroupSwitchBool() const { return pyGroupSwitch == u"on"; }
};

struct WrongWordRetestModel {
    RECORD_JSON_API(WrongWordRetestModel)

    int64_t type = 3;   // marks that make a word wrong: 1 weak, 2 wrong, 3 either, 7 also lost
    int64_t range = 7;  // bits of the parts that give sets: 1 characters, 2 words, 4 passage
    QString switchStr = QStringLiteral("off");
    int64_t tryTimes = 3;
    int64_t maxWords = 100;
    QString upload = QStringLiteral("off");
    QString tips = QStringLiteral("仅收纳前三题错误字词，不包含命题说话错误字词。");
    int64_t bothEngineTimes = 1;
    int64_t noTestTimes = 3;
    int64_t noTestRemainingCount = 3;

    // Off: no wrong-word retest set is made for a paper.
    bool switchBool() const { return switchStr == u"on"; }
    // On: the wrong-word result page uploads the remaining wrong words.
    bool uploadBool() const { return upload == u"on"; }
};
