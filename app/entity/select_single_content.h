#pragma once

#include <cstdint>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// One chosen item of a single-item training: an initial or a final with its index over the
// initials and finals tables joined.
struct SelectSingleContent {
    static constexpr std::string_view typeName = "SelectSingleContent";

    QString content;
    int64_t index = 0;
    QString title;  // "声母" or "韵母"

    static SelectSingleContent fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
