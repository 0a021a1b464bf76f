#pragma once

#include <cstdint>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/required_field.h"

// The cloud one-sentence recognition answer.
struct OssResultResponse {
    static constexpr std::string_view typeName = "OssResultResponse";

    QString requestId;
    QString result;             // the recognised text
    int64_t audioDuration = 0;  // milliseconds
    int64_t wordSize = 0;
    JsonValue wordList;  // unconverted

    static OssResultResponse fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct OssResultModel {
    static constexpr std::string_view typeName = "OssResultModel";

    records::Required<OssResultResponse, "response"> response;

    static OssResultModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
