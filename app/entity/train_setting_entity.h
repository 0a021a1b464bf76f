#pragma once

#include <cstdint>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/record_api.h"

// Display settings of the training pages: weak and strong labels of the training cards and the
// defaults of the show-pinyin and auto-play switches.
struct TrainSettingEntity {
    RECORD_JSON_API(TrainSettingEntity)

    double subRatio = 1.3;
    int64_t effectScore = 70;
    QString text;   // label of a weak category
    QString text1;  // label of a strong category
    int64_t numF = 0;
    int64_t numF1 = 0;
    int64_t tagCount = 0;
    int64_t tagCount1 = 0;
    int64_t selectNeedWrongCount = 0;
    int64_t showPinDefault = 0;
    int64_t playAutoDefault = 0;
    int64_t lowScore = 0;
    int64_t wordViewTimeDefault = 0;
    int64_t wordViewTimeStep = 0;
    int64_t wordViewTimeMin = 0;
    int64_t wordViewTimeMax = 0;
};
