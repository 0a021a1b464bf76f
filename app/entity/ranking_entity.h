#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// One row of a score ranking.
struct RankingEntity {
    static constexpr std::string_view typeName = "RankingEntity";

    std::optional<QString> userId;
    std::optional<int64_t> socialId;
    std::optional<int64_t> count;
    std::optional<double> score;
    std::optional<double> multiScore;
    std::optional<QString> nickName;
    std::optional<int64_t> portrait;
    std::optional<QString> onlineAvatar;
    std::optional<QString> headwearId;
    std::optional<int64_t> rankUpStatus;

    static RankingEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
