#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Decoding of JSON from outside (answers, engine results, stored files) with a bound on the
// nesting. Copying, comparing and encoding a decoded value recurse once per level, so a value
// nested far deeper than any real document would exhaust the stack there; it is refused here.
namespace BoundedJson {

inline constexpr int kMaxDepth = 128;

// Like Json::parse(text): throws Json::parse_error, also for nesting deeper than kMaxDepth.
template <class Json>
Json parse(std::string_view text) {
    const typename Json::parser_callback_t refuseDeep =
        [](int depth, typename Json::parse_event_t event, Json&) {
            const bool opens = event == Json::parse_event_t::object_start ||
                               event == Json::parse_event_t::array_start;
            if (opens && depth >= kMaxDepth) {
                throw Json::parse_error::create(
                    101, 0, "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels",
                    nullptr);
            }
            return true;
        };
    return Json::parse(text, refuseDeep);
}

// Like Json::parse(text, nullptr, false): a discarded value for text that is not JSON or is
// nested deeper than kMaxDepth.
template <class Json>
Json tryParse(std::string_view text) {
    try {
        return parse<Json>(text);
    } catch (const typename Json::parse_error&) {
        return Json(Json::value_t::discarded);
    }
}

}  // namespace BoundedJson
