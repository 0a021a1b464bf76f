/*
 * Wraps an ordered JSON object that starts as an empty object, so toJson gives {} while nothing
 * has been added.
 */
#include "http/data_build.h"

#include <nlohmann/json.hpp>

DataBuild::DataBuild()
    : map_(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())) {}

// Defined here because the header has the JSON type merely forward-declared, and the unique_ptr
// needs it complete to delete it.
DataBuild::~DataBuild() = default;

void DataBuild::put(const QString& name, const nlohmann::ordered_json& value) {
    const std::string key = name.toStdString();
    if (!map_->contains(key)) {
        (*map_)[key] = value;
    }
}

void DataBuild::putAll(const nlohmann::ordered_json& map) {
    if (!map.is_object()) {
        return;
    }
    for (const auto& [key, value] : map.items()) {
        (*map_)[key] = value;
    }
}

QString DataBuild::toJson() const {
    return QString::fromStdString(map_->dump());
}
