#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/required_field.h"

// One row of the points leaderboard. The fields a row shows stay empty when the reply lacks them.
struct DuXuePointsDataRankStudentList {
    static constexpr std::string_view typeName = "DuXuePointsDataRankStudentList";

    std::optional<QString> studentName;
    int64_t id = 0;
    std::optional<int64_t> point;
    int64_t createTime = 0;
    std::optional<QString> zelTestUserId;
    QString studentId;
    QString orgId;
    QString classId;
    QString teacherId;
    QString phoneNumber;
    QString orgName;
    std::optional<QString> className;
    std::optional<QString> onlineAvatar;
    int64_t headwearId = 0;

    static DuXuePointsDataRankStudentList fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson, with every phone number left out.
    QString toString() const;
};

// The student's own standing and the leaderboard, best first.
struct DuXuePointsData {
    static constexpr std::string_view typeName = "DuXuePointsData";

    int64_t rank = 0;
    int64_t point = 0;
    std::vector<DuXuePointsDataRankStudentList> rankStudentList;

    static DuXuePointsData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson, with every phone number left out.
    QString toString() const;
};

// The points-ranking reply; its data must be given.
struct DuXuePointsModel {
    static constexpr std::string_view typeName = "DuXuePointsModel";

    QString msg;
    int64_t code = 0;
    records::Required<DuXuePointsData, "data"> data;

    static DuXuePointsModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson, with every phone number left out.
    QString toString() const;
};
