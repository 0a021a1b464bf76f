#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "entity/zel_test_duxue_tasks_model.h"
#include "generated/json/base/json_value.h"

// The teacher's comment on one score; no data means no comment yet.
struct ScoreCommentModel {
    static constexpr std::string_view typeName = "ScoreCommentModel";

    QString msg;
    int64_t code = 0;
    bool success = false;
    std::optional<ZelTestDuxueTasksDataStudentTaskDetailComment> data;

    static ScoreCommentModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
