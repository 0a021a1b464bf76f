#include "json_text.h"

#include <charconv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace quillon {
namespace {

// Shortest digits come from the exponent form; the fixed form is laid out from them, so that
// large values end in zeros rather than in the exact binary expansion.
std::string fixedFromScientific(const std::string& scientific) {
    const auto e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (scientific[i] != '.') {
            digits += scientific[i];
        }
    }
    const int exponent = std::stoi(scientific.substr(e + 1));
    std::string out = negative ? "-" : "";
    if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
        out += digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
               digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    return out;
}

template <typename T>
std::string formatShortest(T value, bool exponentForm) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    if (!exponentForm) {
        return fixedFromScientific(text);
    }
    // "1e-07" is written "1e-7".
    const auto n = text.size();
    if (n >= 4 && text[n - 4] == 'e' && text[n - 3] == '-' && text[n - 2] == '0') {
        text.erase(n - 2, 1);
    }
    return text;
}

template <typename T>
std::string formatNumber(T value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    const double magnitude = std::fabs(static_cast<double>(value));
    return formatShortest(value, magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21));
}

}  // namespace

std::string formatDouble(double value) {
    return formatNumber(value);
}

std::string formatFloat(float value) {
    return formatNumber(value);
}

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xf];
                    out += kHex[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void JsonTextWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!firstInLevel_.empty()) {
        if (!firstInLevel_.back()) {
            out_ += ',';
        }
        firstInLevel_.back() = false;
    }
}

JsonTextWriter& JsonTextWriter::beginObject() {
    separate();
    out_ += '{';
    firstInLevel_.push_back(true);
    return *this;
}

JsonTextWriter& JsonTextWriter::endObject() {
    out_ += '}';
    firstInLevel_.pop_back();
    return *this;
}

JsonTextWriter& JsonTextWriter::key(std::string_view name) {
    separate();
    appendJsonString(out_, name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonTextWriter& JsonTextWriter::string(std::string_view text) {
    separate();
    appendJsonString(out_, text);
    return *this;
}

JsonTextWriter& JsonTextWriter::integer(std::int64_t value) {
    separate();
    out_ += std::to_string(value);
    return *this;
}

JsonTextWriter& JsonTextWriter::float32(float value) {
    separate();
    out_ += formatFloat(value);
    return *this;
}

JsonTextWriter& JsonTextWriter::boolean(bool value) {
    separate();
    out_ += value ? "true" : "false";
    return *this;
}

JsonTextWriter& JsonTextWriter::raw(std::string_view json) {
    separate();
    out_ += json;
    return *this;
}

JsonTextWriter& JsonTextWriter::value(const nlohmann::json& document) {
    switch (document.type()) {
        case nlohmann::json::value_t::object:
            beginObject();
            for (const auto& [name, member] : document.items()) {
                key(name);
                value(member);
            }
            return endObject();
        case nlohmann::json::value_t::array:
            separate();
            out_ += '[';
            firstInLevel_.push_back(true);
            for (const auto& element : document) {
                value(element);
            }
            firstInLevel_.pop_back();
            out_ += ']';
            return *this;
        case nlohmann::json::value_t::string:
            return string(document.get_ref<const std::string&>());
        case nlohmann::json::value_t::boolean:
            return boolean(document.get<bool>());
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return raw(formatDouble(document.get<double>()));
        default:
            return raw("null");
    }
}

std::string textForm(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.is_null() ? std::string() : value.dump();
}

std::string compactJson(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    bool inString = false;
    bool escaped = false;
    for (const char c : json) {
        if (inString) {
            out += c;
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
            out += c;
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            out += c;
        }
    }
    return out;
}

}  // namespace quillon
