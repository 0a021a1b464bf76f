#include "entity/rank_student_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<RankStudentEntity> {
    static constexpr auto fields = std::tuple{
        field("studentName", &RankStudentEntity::studentName),
        field("point", &RankStudentEntity::point),
        field("orgName", &RankStudentEntity::orgName),
        field("academyName", &RankStudentEntity::academyName),
        field("className", &RankStudentEntity::className),
        field("onlineAvatar", &RankStudentEntity::onlineAvatar),
    };
};

RankStudentEntity RankStudentEntity::fromJson(const nlohmann::ordered_json& json) {
    return records::read<RankStudentEntity>(json);
}

nlohmann::ordered_json RankStudentEntity::toJson() const {
    return records::write(*this);
}

QString RankStudentEntity::toString() const {
    return QString::fromStdString(toJson().dump());
}
