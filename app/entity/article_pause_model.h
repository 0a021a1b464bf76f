#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/required_field.h"

// The exam's parameters of one reading passage. Every field is required: reading it unset, or
// writing the record while one is unset, throws UnsetFieldError.
struct ArticlePauseModelData {
    static constexpr std::string_view typeName = "ArticlePauseModelData";

    records::Required<int64_t, "id"> id;
    records::Required<double, "param1"> param1;
    records::Required<double, "param2"> param2;  // the standard number of pauses
    records::Required<QString, "segmentationUrl"> segmentationUrl;
    records::Required<QString, "title"> title;

    static ArticlePauseModelData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};

// The answer listing the passages' parameters.
struct ArticlePauseModel {
    static constexpr std::string_view typeName = "ArticlePauseModel";

    records::Required<bool, "success"> success;
    records::Required<std::vector<ArticlePauseModelData>, "data"> data;
    records::Required<int64_t, "code"> code;
    records::Required<QString, "msg"> msg;

    static ArticlePauseModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};
