#pragma once

#include <memory>

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The parameters of one request of the base HTTP manager, in insertion order.
class DataBuild {
public:
    DataBuild();
    ~DataBuild();
    DataBuild(const DataBuild&) = delete;
    DataBuild& operator=(const DataBuild&) = delete;

    // Adds the entry only when the name is not present yet: the first value wins.
    void put(const QString& name, const nlohmann::ordered_json& value);
    // Adds every entry of the object, replacing values of names already present.
    void putAll(const nlohmann::ordered_json& map);

    const nlohmann::ordered_json& map() const { return *map_; }
    // The JSON text of the map.
    QString toJson() const;

private:
    std::unique_ptr<nlohmann::ordered_json> map_;
};
