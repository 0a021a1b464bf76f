#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// A leaderboard row as the personal centre shows it.
struct RankStudentEntity {
    static constexpr std::string_view typeName = "RankStudentEntity";

    QString studentName;
    int64_t point = 0;
    QString orgName;
    std::optional<QString> academyName;
    QString className;
    std::optional<QString> onlineAvatar;

    static RankStudentEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
