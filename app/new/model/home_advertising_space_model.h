/*
 * Nests a list of entries in a parameter record and that record in an outer model with a state
 * text. The levels are held by value, so a copy of the model has its own list.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// The home advertising space; registered for conversion, read by no page.

struct HomeAdvertisingSpaceParamsList {
    static constexpr std::string_view typeName = "HomeAdvertisingSpaceParamsList";

    QString title;
    QString subTitle;
    QString icon;
    QString region;
    int64_t type = 0;
    QString courseId;
    QString url;
    QString oriented;
    // Empty by default and of no fixed length, so check the size before taking an entry by index.
    std::vector<QString> bgColor;

    static HomeAdvertisingSpaceParamsList fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct HomeAdvertisingSpaceParams {
    static constexpr std::string_view typeName = "HomeAdvertisingSpaceParams";

    // Default-built parameters are open with an empty list, so open alone does not promise an
    // entry.
    bool open = true;
    std::vector<HomeAdvertisingSpaceParamsList> list;

    static HomeAdvertisingSpaceParams fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct HomeAdvertisingSpaceModel {
    static constexpr std::string_view typeName = "HomeAdvertisingSpaceModel";

    QString state;
    // Absent parameters differ from present ones whose open is false; test for presence first.
    std::optional<HomeAdvertisingSpaceParams> params;

    static HomeAdvertisingSpaceModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
