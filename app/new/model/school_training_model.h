#pragma once

#include <cstdint>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// One training course of the learner's school. Read leniently: any JSON object gives an item.
struct SchoolTrainingItem {
    QString courseId;  // empty makes the entry inert
    QString title;
    QString subTitle;
    QString description;  // shown when subTitle is empty
    int64_t contentNum = 0;

    static SchoolTrainingItem fromJson(const nlohmann::ordered_json& json);
};
