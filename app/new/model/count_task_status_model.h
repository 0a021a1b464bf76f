#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// The numbers of the student's tasks by state and the points earned through tasks.
struct CountTaskStatusData {
    static constexpr std::string_view typeName = "CountTaskStatusData";

    int64_t taskPoints = 0;
    int64_t incompleteCount = 0;
    int64_t startingCount = 0;
    int64_t completeCount = 0;

    static CountTaskStatusData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// The task-counts reply.
struct CountTaskStatusModel {
    static constexpr std::string_view typeName = "CountTaskStatusModel";

    bool success = true;
    int64_t code = 0;
    QString msg;
    std::optional<CountTaskStatusData> data;

    static CountTaskStatusModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
