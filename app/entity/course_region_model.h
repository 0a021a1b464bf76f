#pragma once

#include <cstdint>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// The region of a video course list entry; its card shows coverList in place of its own icon.
struct CourseRegionModel {
    static constexpr std::string_view typeName = "CourseRegionModel";

    int64_t id = 0;
    QString region;
    QString province;
    QString subTitle;
    int64_t courseNum = 0;
    QString title;
    QString coverList;
    QString coverMain;
    QString coverMy;
    QString detailImg;

    static CourseRegionModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
