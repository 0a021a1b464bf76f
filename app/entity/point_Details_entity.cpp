#include "entity/point_Details_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<PointDetailsEntity> {
    static constexpr auto fields = std::tuple{
        field("amount", &PointDetailsEntity::amount),
        field("source", &PointDetailsEntity::source),
        field("createTime", &PointDetailsEntity::createTime),
    };
};

PointDetailsEntity PointDetailsEntity::fromJson(const nlohmann::ordered_json& json) {
    return records::read<PointDetailsEntity>(json);
}

nlohmann::ordered_json PointDetailsEntity::toJson() const {
    return records::write(*this);
}

QString PointDetailsEntity::toString() const {
    return QString::fromStdString(toJson().dump());
}
