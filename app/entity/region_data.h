#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// One regional paper set of the exam service's regional list. A set made without values (the
// placeholder of a page still loading) has every field absent.
struct RegionData {
    static constexpr std::string_view typeName = "RegionData";

    std::optional<int64_t> itemCount;
    std::optional<QString> province;
    std::optional<QString> keyPoint1;
    std::optional<QString> keyPoint2;
    std::optional<QString> keyPoint3;
    std::optional<int64_t> audioCount;
    std::optional<QString> showApp;
    std::optional<int64_t> version;
    std::optional<int64_t> id;
    std::optional<QString> region;
    std::optional<int64_t> version2;  // passed on to the regional paper pages

    // Every key must be present with a value of its field's kind; otherwise throws
    // JsonConvertError naming the key.
    static RegionData fromJson(const nlohmann::ordered_json& json);
    // The keys in the service's order, which puts "version2" before "id" and "region".
    nlohmann::ordered_json toJson() const;
};
