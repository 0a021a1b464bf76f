#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// Two values; here an initial or final and its score.
template <typename First, typename Second>
struct Pair {
    First first;
    Second second;

    // {"first", "second"}.
    nlohmann::ordered_json toJson() const {
        return {{"first", jsonOf(first)}, {"second", jsonOf(second)}};
    }

private:
    static nlohmann::ordered_json jsonOf(const QString& text) { return text.toStdString(); }
    template <typename Value>
    static nlohmann::ordered_json jsonOf(const Value& value) {
        return value;
    }
};
