#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "generated/json/base/record_io.h"

// The keys of a JSON object, in their order.
inline std::vector<std::string> jsonKeys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// A record's table columns: its fields that have a column name.
inline std::vector<records::Column> namedColumns(std::vector<records::Column> fields) {
    std::erase_if(fields, [](const records::Column& field) { return field.name.empty(); });
    return fields;
}
