#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

// A value that cannot be read as the requested type; list reads pass it to their caller.
class JsonConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name of a JSON value's kind as the converter's messages write it ("String", "int", ...).
std::string jsonTypeName(const nlohmann::ordered_json& value);

// A decoded JSON value held by a record field: the payload of an envelope, a server's trace, a
// map of parameters. Copies share the same immutable value, so records stay cheap to copy;
// a new value is stored by assigning a new JsonValue.
class JsonValue {
public:
    JsonValue() = default;  // JSON null
    explicit JsonValue(const nlohmann::ordered_json& value);
    explicit JsonValue(nlohmann::ordered_json&& value);

    bool isNull() const { return !value_; }
    // The value; JSON null when none is held.
    const nlohmann::ordered_json& json() const;

    friend bool operator==(const JsonValue& a, const JsonValue& b);

protected:
    explicit JsonValue(std::shared_ptr<const nlohmann::ordered_json> value)
        : value_(std::move(value)) {}

private:
    std::shared_ptr<const nlohmann::ordered_json> value_;
};

// A JSON object held by a record field ("Map" fields); never anything else. A new JsonMap is
// the empty object.
class JsonMap : public JsonValue {
public:
    JsonMap();
    // Throws JsonConvertError when the value is not an object.
    explicit JsonMap(const nlohmann::ordered_json& object);
};
