#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// The numbers of the student's tasks by state and the points earned through tasks.
struct CountTaskStatusEntity {
    static constexpr std::string_view typeName = "CountTaskStatusEntity";

    std::optional<int64_t> incompleteCount;
    std::optional<int64_t> startingCount;
    std::optional<int64_t> completeCount;
    std::optional<int64_t> taskPoints;

    static CountTaskStatusEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
