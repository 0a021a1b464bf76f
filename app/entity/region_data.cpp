#include "entity/region_data.h"

#include "generated/json/base/record_io.h"

// Declared in the writer's order; the strict reader does not depend on it.
template <>
struct records::RecordFields<RegionData> {
    static constexpr auto fields = std::tuple{
        records::field("itemCount", &RegionData::itemCount),
        records::field("province", &RegionData::province),
        records::field("keyPoint1", &RegionData::keyPoint1),
        records::field("keyPoint2", &RegionData::keyPoint2),
        records::field("keyPoint3", &RegionData::keyPoint3),
        records::field("audioCount", &RegionData::audioCount),
        records::field("showApp", &RegionData::showApp),
        records::field("version", &RegionData::version),
        records::field("version2", &RegionData::version2),
        records::field("id", &RegionData::id),
        records::field("region", &RegionData::region),
    };
};

RegionData RegionData::fromJson(const nlohmann::ordered_json& json) {
    RegionData data = records::readStrict<RegionData>(json);
    records::detail::forEachField<RegionData>([&](const auto& field) {
        if (!(data.*field.member)) {
            throw JsonConvertError("RegionData: \"" + std::string(field.name) +
                                   "\" is missing or null");
        }
    });
    return data;
}

nlohmann::ordered_json RegionData::toJson() const {
    return records::write(*this);
}
