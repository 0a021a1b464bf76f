#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// One podium row of a ranking period.
struct RankingTestPodiumTestBas {
    static constexpr std::string_view typeName = "RankingTestPodiumTestBas";

    std::optional<QString> userId;
    std::optional<int64_t> socialId;
    std::optional<int64_t> count;
    std::optional<double> score;
    std::optional<double> multiScore;
    std::optional<bool> received;
    std::optional<int64_t> feedId;
    std::optional<QString> nickName;
    std::optional<int64_t> portrait;
    std::optional<int64_t> awardTimes;
    std::optional<QString> onlineAvatar;

    static RankingTestPodiumTestBas fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// One ranking period with its podium.
struct RankingTestPodiumEntity {
    static constexpr std::string_view typeName = "RankingTestPodiumEntity";

    std::optional<QString> endTime;
    std::optional<QString> startTime;
    std::optional<QString> createTime;
    std::optional<int64_t> periodId;
    std::optional<bool> expanded;
    std::optional<QString> title;
    std::optional<std::vector<RankingTestPodiumTestBas>> testBas;

    static RankingTestPodiumEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
