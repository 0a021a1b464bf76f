/*
 * Maps the points reply, its data and its leaderboard rows to and from JSON, with one key table
 * per struct. The two outputs differ on purpose: toJson keeps phone numbers, while each toString
 * sends that JSON through a recursive filter before dumping it. Text meant for a log should
 * therefore come from toString, not from dumping toJson.
 */
#include "new/model/du_xue_points_model.h"

#include "generated/json/base/record_io.h"

namespace {

// Another learner's phone number never reaches a log: the text form leaves it out.
nlohmann::ordered_json duXuePointsWithoutPhoneNumbers(nlohmann::ordered_json json) {
    // Erasing by key throws on an array, hence the test. On an object without the key it removes
    // nothing.
    if (json.is_object()) {
        json.erase("phoneNumber");
    }
    for (auto& value : json) {
        // True for objects and arrays alike, which is how the filter gets down to the rows: reply
        // object, data object, rankStudentList array, row object.
        if (value.is_structured()) {
            // The subtree is moved into the by-value parameter and the filtered result is assigned
            // back, which avoids copying it at each level.
            value = duXuePointsWithoutPhoneNumbers(std::move(value));
        }
    }
    return json;
}

}  // namespace

template <>
struct records::RecordFields<DuXuePointsDataRankStudentList> {
    // phoneNumber is listed, so reading and toJson carry it. The filter above matches that exact
    // key, so renaming it here means renaming it there too.
    static constexpr auto fields = std::tuple{
        field("studentName", &DuXuePointsDataRankStudentList::studentName),
        field("id", &DuXuePointsDataRankStudentList::id),
        field("point", &DuXuePointsDataRankStudentList::point),
        field("createTime", &DuXuePointsDataRankStudentList::createTime),
        field("zelTestUserId", &DuXuePointsDataRankStudentList::zelTestUserId),
        field("studentId", &DuXuePointsDataRankStudentList::studentId),
        field("orgId", &DuXuePointsDataRankStudentList::orgId),
        field("classId", &DuXuePointsDataRankStudentList::classId),
        field("teacherId", &DuXuePointsDataRankStudentList::teacherId),
        field("phoneNumber", &DuXuePointsDataRankStudentList::phoneNumber),
        field("orgName", &DuXuePointsDataRankStudentList::orgName),
        field("className", &DuXuePointsDataRankStudentList::className),
        field("onlineAvatar", &DuXuePointsDataRankStudentList::onlineAvatar),
        field("headwearId", &DuXuePointsDataRankStudentList::headwearId),
    };
};

DuXuePointsDataRankStudentList DuXuePointsDataRankStudentList::fromJson(
    const nlohmann::ordered_json& json) {
    return records::read<DuXuePointsDataRankStudentList>(json);
}

nlohmann::ordered_json DuXuePointsDataRankStudentList::toJson() const {
    return records::write(*this);
}

QString DuXuePointsDataRankStudentList::toString() const {
    return QString::fromStdString(duXuePointsWithoutPhoneNumbers(toJson()).dump());
}

template <>
struct records::RecordFields<DuXuePointsData> {
    static constexpr auto fields = std::tuple{
        field("rank", &DuXuePointsData::rank),
        field("point", &DuXuePointsData::point),
        field("rankStudentList", &DuXuePointsData::rankStudentList),
    };
};

DuXuePointsData DuXuePointsData::fromJson(const nlohmann::ordered_json& json) {
    return records::read<DuXuePointsData>(json);
}

nlohmann::ordered_json DuXuePointsData::toJson() const {
    return records::write(*this);
}

QString DuXuePointsData::toString() const {
    return QString::fromStdString(duXuePointsWithoutPhoneNumbers(toJson()).dump());
}

template <>
struct records::RecordFields<DuXuePointsModel> {
    // The key "data" also appears as an argument of records::Required in the header, so a rename
    // has to touch both places.
    static constexpr auto fields = std::tuple{
        field("msg", &DuXuePointsModel::msg),
        field("code", &DuXuePointsModel::code),
        field("data", &DuXuePointsModel::data),
    };
};

DuXuePointsModel DuXuePointsModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<DuXuePointsModel>(json);
}

nlohmann::ordered_json DuXuePointsModel::toJson() const {
    return records::write(*this);
}

QString DuXuePointsModel::toString() const {
    return QString::fromStdString(duXuePointsWithoutPhoneNumbers(toJson()).dump());
}
