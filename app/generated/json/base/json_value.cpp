/*
 * Holds decoded JSON behind a shared pointer to a constant value, so copies cost one reference
 * count. Null is stored as no pointer at all, and JsonMap checks its input before the base class
 * takes it.
 */
#include "generated/json/base/json_value.h"

#include <nlohmann/json.hpp>

namespace {

// Turning a JSON null into an empty pointer lets isNull test the pointer alone.
std::shared_ptr<const nlohmann::ordered_json> jsonValueShared(nlohmann::ordered_json&& value) {
    if (value.is_null()) {
        return nullptr;
    }
    return std::make_shared<const nlohmann::ordered_json>(std::move(value));
}

// Every new JsonMap shares one empty object until it is given another value.
const std::shared_ptr<const nlohmann::ordered_json>& jsonValueEmptyObject() {
    static const auto empty =
        std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::object());
    return empty;
}

// Hands back its argument, so JsonMap can run the check inside its initializer list, before
// anything is copied.
const nlohmann::ordered_json& jsonMapChecked(const nlohmann::ordered_json& value) {
    if (!value.is_object()) {
        throw JsonConvertError("type '" + jsonTypeName(value) +
                               "' is not a subtype of type 'Map<String, dynamic>'");
    }
    return value;
}

}  // namespace

std::string jsonTypeName(const nlohmann::ordered_json& value) {
    using Kind = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case Kind::null:
            return "Null";
        case Kind::boolean:
            return "bool";
        case Kind::number_integer:
        case Kind::number_unsigned:
            return "int";
        case Kind::number_float:
            return "double";
        case Kind::string:
            return "String";
        case Kind::array:
            return "List<dynamic>";
        case Kind::object:
            return "_Map<String, dynamic>";
        default:
            return "Object";
    }
}

JsonValue::JsonValue(const nlohmann::ordered_json& value)
    : value_(jsonValueShared(nlohmann::ordered_json(value))) {}

JsonValue::JsonValue(nlohmann::ordered_json&& value) : value_(jsonValueShared(std::move(value))) {}

const nlohmann::ordered_json& JsonValue::json() const {
    // The function returns a reference, so the null it hands out must outlive the call.
    static const nlohmann::ordered_json null;
    return value_ ? *value_ : null;
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    // Comparing pointers first spares copies a deep comparison. In ordered_json the order of keys
    // counts as well.
    return a.value_ == b.value_ || a.json() == b.json();
}

JsonMap::JsonMap() : JsonValue(jsonValueEmptyObject()) {}

JsonMap::JsonMap(const nlohmann::ordered_json& object) : JsonValue(jsonMapChecked(object)) {}
