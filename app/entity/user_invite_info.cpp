/*
 * Reads and writes the invitation summary as JSON through one field table, and also gives it as
 * text.
 */
#include "entity/user_invite_info.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<UserInviteInfoModel> {
    static constexpr auto fields = std::tuple{
        field("point", &UserInviteInfoModel::point),
        field("invitePoints", &UserInviteInfoModel::invitePoints),
        field("inviteCount", &UserInviteInfoModel::inviteCount),
        field("rules", &UserInviteInfoModel::rules),
    };
};

// Null gives the empty summary; a value of another kind than its field's fails the read.
UserInviteInfoModel UserInviteInfoModel::fromJson(const nlohmann::ordered_json& json) {
    // The null check comes first because null is not an object for the strict reader; the summary
    // it yields has zero counts and empty rules.
    return json.is_null() ? UserInviteInfoModel() : records::readStrict<UserInviteInfoModel>(json);
}

nlohmann::ordered_json UserInviteInfoModel::toJson() const {
    return records::write(*this);
}

// Gives the JSON on one line without indentation, with the keys in table order.
QString UserInviteInfoModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
