#include "entity/ad_train_add_teacher_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<AdTrainAddTeacherEntity> {
    static constexpr auto fields = std::tuple{
        field("title", &AdTrainAddTeacherEntity::title),
        field("show", &AdTrainAddTeacherEntity::show),
        field("txt", &AdTrainAddTeacherEntity::txt),
        field("imgUrl", &AdTrainAddTeacherEntity::imgUrl),
        field("txt1", &AdTrainAddTeacherEntity::txt1),
        field("type1", &AdTrainAddTeacherEntity::type1),
        field("txt2", &AdTrainAddTeacherEntity::txt2),
    };
};

AdTrainAddTeacherEntity AdTrainAddTeacherEntity::fromJson(const nlohmann::ordered_json& json) {
    return records::read<AdTrainAddTeacherEntity>(json);
}

nlohmann::ordered_json AdTrainAddTeacherEntity::toJson() const {
    return records::write(*this);
}

QString AdTrainAddTeacherEntity::toString() const {
    return QString::fromStdString(toJson().dump());
}
