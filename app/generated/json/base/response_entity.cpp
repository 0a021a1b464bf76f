/*
 * Supplies the key table of the envelope and the conversions built on it: one table serves both
 * directions, and toString goes through toJson.
 */
#include "generated/json/base/response_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<ResponseEntity> {
    static constexpr auto fields = std::tuple{
        field("success", &ResponseEntity::success),
        field("code", &ResponseEntity::code),
        field("msg", &ResponseEntity::msg),
        field("data", &ResponseEntity::data),
        field("currentTime", &ResponseEntity::currentTime),
        field("exStack", &ResponseEntity::exStack),
    };
};

ResponseEntity ResponseEntity::fromJson(const nlohmann::ordered_json& json) {
    return records::read<ResponseEntity>(json);
}

nlohmann::ordered_json ResponseEntity::toJson() const {
    return records::write(*this);
}

QString ResponseEntity::toString() const {
    // dump gives compact UTF-8 text and throws if a string in the JSON is not valid UTF-8.
    return QString::fromStdString(toJson().dump());
}
