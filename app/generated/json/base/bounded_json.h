#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Decoding of JSON from outside (answers, engine results, stored files) with a bound on the
// nesting. Copying, comparing and encoding a decoded value recurse once per level, so a value
// nested far deeper than any real document would exhaust the stack there; it is refused here.
namespace BoundedJson {

inline constexpr int kMaxDepth = 128;

// Whether the brackets outside strings nest deeper than kMaxDepth: on any text the parser
// accepts, the nesting of what it builds.
inline bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Like Json::parse(text): throws as it does, and Json::parse_error for nesting deeper than
// kMaxDepth.
template <class Json>
Json parse(std::string_view text) {
    if (nestsTooDeep(text)) {
        throw Json::parse_error::create(
            101, 0, "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels", nullptr);
    }
    return Json::parse(text);
}

// Like Json::parse(text, nullptr, false): a discarded value for text that is not JSON or is
// nested deeper than kMaxDepth.
template <class Json>
Json tryParse(std::string_view text) {
    return nestsTooDeep(text) ? Json(Json::value_t::discarded)
                              : Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace BoundedJson
