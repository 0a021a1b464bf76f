/*
 * Plain records for a reply that carries a code and a list of entries; bindValue is held as a
 * JsonValue, not a fixed type.
 */
#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/record_api.h"

struct RegisterData {
    RECORD_JSON_API(RegisterData)

    JsonValue bindValue;
    QString title;
    QString info;
};

struct RegisterModel {
    RECORD_JSON_API(RegisterModel)

    int64_t code = 0;
    std::vector<RegisterData> data;
};
