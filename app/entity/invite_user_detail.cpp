#include "entity/invite_user_detail.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<InviteUserDetail> {
    static constexpr auto fields = std::tuple{
        field("nickName", &InviteUserDetail::nickName),
        field("point", &InviteUserDetail::point),
        field("createTime", &InviteUserDetail::createTime),
        field("avatar", &InviteUserDetail::avatar),
    };
};

// Null gives the empty record; a value of another kind than its field's fails the read.
InviteUserDetail InviteUserDetail::fromJson(const nlohmann::ordered_json& json) {
    return json.is_null() ? InviteUserDetail() : records::readStrict<InviteUserDetail>(json);
}

nlohmann::ordered_json InviteUserDetail::toJson() const {
    return records::write(*this);
}

QString InviteUserDetail::toString() const {
    return QString::fromStdString(toJson().dump());
}
