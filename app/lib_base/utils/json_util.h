#pragma once

#include <nlohmann/json_fwd.hpp>

// Rewrites of decoded JSON answers.
namespace JsonUtil {

// A copy of the object in which a key ending in "_win" overrides its plain twin when that twin
// exists, in nested objects and lists too; the "_win" keys stay. Throws std::invalid_argument
// when the value is not an object.
nlohmann::ordered_json processPlatformSpecificFields(const nlohmann::ordered_json& map);

// A copy in which every text that holds JSON ("{\"n\": 1}", "12", "true", "null") is replaced
// by its decoded, in turn expanded, value.
nlohmann::ordered_json expandJson(const nlohmann::ordered_json& value);

}  // namespace JsonUtil
