#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "entity/ranking_entity.h"

// The learner's ranking: the rows, the learner's own score and place, the period, the award data
// and the week's figures. The figures the service sends in no fixed type are kept as the JSON
// they came as and written back unchanged.
struct RankingModel {
    std::vector<RankingEntity> rankingList{};
    nlohmann::ordered_json count{};
    nlohmann::ordered_json total{};
    nlohmann::ordered_json code{};
    std::optional<double> score{};
    std::optional<int64_t> rank{};
    std::optional<int64_t> periodId{};
    nlohmann::ordered_json aheadOf{};
    nlohmann::ordered_json multiScore{};
    nlohmann::ordered_json todayCount{};
    nlohmann::ordered_json awardSlogan{};
    nlohmann::ordered_json isShowRankTip{};
    nlohmann::ordered_json isShowTopTip{};
    nlohmann::ordered_json lastAwarded{};
    nlohmann::ordered_json notReadLastAwardList{};
    nlohmann::ordered_json awardTimes{};
    nlohmann::ordered_json dayOfWeek{};
    nlohmann::ordered_json weekdayList{};
    nlohmann::ordered_json weekCountList{};
    nlohmann::ordered_json weekAvgScoreList{};

    // Every field under its own name, in declaration order, nulls included.
    nlohmann::ordered_json toJson() const;
};
