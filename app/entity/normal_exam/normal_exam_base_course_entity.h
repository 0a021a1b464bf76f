#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// One course of the practice tab's course list.
struct NormalExamBaseCourseEntity {
    static constexpr std::string_view typeName = "NormalExamBaseCourseEntity";

    std::optional<QString> title;
    std::optional<QString> subTitle;
    std::optional<QString> courseId;
    std::optional<QString> description;
    std::optional<QString> testType;
    std::optional<int64_t> txtType;   // 1 characters or words, 6, 7, 2 passages, 3 topics, 5
    std::optional<int64_t> txtType2;  // 6 characters, 7 words
    std::optional<int64_t> contentNum;

    static NormalExamBaseCourseEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
