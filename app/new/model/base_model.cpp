/*
 * Converts the envelope of code, message and payload to and from JSON through one field table, and
 * to text by way of toJson().
 */
#include "new/model/base_model.h"

#include "generated/json/base/record_io.h"

// Must stay above fromJson() and toJson(), which instantiate the templates for BaseModel.
template <>
struct records::RecordFields<BaseModel> {
    static constexpr auto fields = std::tuple{
        field("code", &BaseModel::code),
        field("message", &BaseModel::message),
        field("data", &BaseModel::data),
    };
};

BaseModel BaseModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<BaseModel>(json);
}

nlohmann::ordered_json BaseModel::toJson() const {
    return records::write(*this);
}

QString BaseModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
