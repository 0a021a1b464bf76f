#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quillon {

// Numbers as the library writes them: the shortest text that reads back as the same value,
// in exponent form below 1e-6 and from 1e21 on ("1e-7", "1e+21").
std::string formatDouble(double value);
std::string formatFloat(float value);

// Writes JSON text member by member, in the order the caller gives. Values taken from a parsed
// document are written with object keys ascending and every number as a double.
class JsonTextWriter {
public:
    JsonTextWriter& beginObject();
    JsonTextWriter& endObject();
    JsonTextWriter& key(std::string_view name);
    JsonTextWriter& string(std::string_view text);
    JsonTextWriter& integer(std::int64_t value);
    JsonTextWriter& float32(float value);
    JsonTextWriter& boolean(bool value);
    // Already valid, compact JSON text, inserted as it is.
    JsonTextWriter& raw(std::string_view json);
    JsonTextWriter& value(const nlohmann::json& document);

    const std::string& text() const { return out_; }

private:
    void separate();

    std::string out_;
    std::vector<bool> firstInLevel_;
    bool afterKey_ = false;
};

void appendJsonString(std::string& out, std::string_view text);
// The text form of a member: a string's own text, any other value as its JSON text.
std::string textForm(const nlohmann::json& value);
// Removes the white space between the tokens of valid JSON text.
std::string compactJson(std::string_view json);

}  // namespace quillon
