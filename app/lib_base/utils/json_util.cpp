#include "lib_base/utils/json_util.h"
#include "generated/json/base/bounded_json.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace JsonUtil {
namespace {

constexpr std::string_view kPlatformSuffix = "_win";

nlohmann::ordered_json processedList(const nlohmann::ordered_json& list) {
    nlohmann::ordered_json result = nlohmann::ordered_json::array();
    for (const auto& element : list) {
        if (element.is_object()) {
            result.push_back(processPlatformSpecificFields(element));
        } else if (element.is_array()) {
            result.push_back(processedList(element));
        } else {
            result.push_back(element);
        }
    }
    return result;
}

}  // namespace

nlohmann::ordered_json processPlatformSpecificFields(const nlohmann::ordered_json& map) {
    if (!map.is_object()) {
        throw std::invalid_argument(
            std::string("processPlatformSpecificFields: expected an object, got ") +
            map.type_name());
    }
    nlohmann::ordered_json result = nlohmann::ordered_json::object();
    for (const auto& [key, value] : map.items()) {
        if (value.is_object()) {
            result[key] = processPlatformSpecificFields(value);
        } else if (value.is_array()) {
            result[key] = processedList(value);
        } else {
            result[key] = value;
        }
    }
    // The override takes the "_win" value as it came, not its processed form.
    for (const auto& [key, value] : map.items()) {
        if (!key.ends_with(kPlatformSuffix)) {
            continue;
        }
        const std::string base = key.substr(0, key.size() - kPlatformSuffix.size());
        if (map.contains(base)) {
            result[base] = value;
        }
    }
    return result;
}

nlohmann::ordered_json expandJson(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        nlohmann::ordered_json result = nlohmann::ordered_json::object();
        for (const auto& [key, member] : value.items()) {
            result[key] = expandJson(member);
        }
        return result;
    }
    if (value.is_array()) {
        nlohmann::ordered_json result = nlohmann::ordered_json::array();
        for (const auto& element : value) {
            result.push_back(expandJson(element));
        }
        return result;
    }
    if (value.is_string()) {
        nlohmann::ordered_json decoded =
            BoundedJson::tryParse<nlohmann::ordered_json>(value.get_ref<const std::string&>());
        return decoded.is_discarded() ? value : expandJson(decoded);
    }
    return value;
}

}  // namespace JsonUtil
