#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/required_field.h"

// The task entry of the unseen-items summary.
struct ZelTestDuxueMainInfoDataTask {
    static constexpr std::string_view typeName = "ZelTestDuxueMainInfoDataTask";

    QString subTitle;
    int64_t taskNotSeeCount = 0;
    QString icon;
    QString title;

    static ZelTestDuxueMainInfoDataTask fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// The comment entry of the unseen-items summary.
struct ZelTestDuxueMainInfoDataEvaluate {
    static constexpr std::string_view typeName = "ZelTestDuxueMainInfoDataEvaluate";

    QString subTitle;
    int64_t evaluateNotSeeCount = 0;
    QString icon;
    QString title;

    static ZelTestDuxueMainInfoDataEvaluate fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// The unseen tasks and comments; both entries must be given.
struct ZelTestDuxueMainInfoData {
    static constexpr std::string_view typeName = "ZelTestDuxueMainInfoData";

    records::Required<ZelTestDuxueMainInfoDataTask, "task"> task;
    records::Required<ZelTestDuxueMainInfoDataEvaluate, "evaluate"> evaluate;

    static ZelTestDuxueMainInfoData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// The summary of unseen tasks and comments.
struct ZelTestDuxueMainInfoModel {
    static constexpr std::string_view typeName = "ZelTestDuxueMainInfoModel";

    int64_t code = 0;
    QString msg;
    bool success = false;
    std::optional<ZelTestDuxueMainInfoData> data;

    static ZelTestDuxueMainInfoModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
