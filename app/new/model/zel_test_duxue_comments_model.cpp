/*
 * Converts one page of the comment centre and its entries between JSON and structs. The page
 * record holds the entries in a vector, and an entry may hold up to three score rows of a type
 * from detail_records_model.h. Each record pairs keys with members in a table, and its fromJson
 * and toJson both go by that table, so reading and writing can't drift apart in spelling.
 */
#include "new/model/zel_test_duxue_comments_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<ZelTestDuxueCommentsData> {
    // JSON keys are case-sensitive, and the casing here is uneven: bcscore is all lower case,
    // while bcScoreId and wordsScore are not. score, wordsScore and bcscore are optional rows,
    // each separate from the JsonValue id with a similar name, so an id alone doesn't show that
    // its row is there.
    static constexpr auto fields = std::tuple{
        field("score", &ZelTestDuxueCommentsData::score),
        field("createTime", &ZelTestDuxueCommentsData::createTime),
        field("teacherId", &ZelTestDuxueCommentsData::teacherId),
        field("studentId", &ZelTestDuxueCommentsData::studentId),
        field("orgId", &ZelTestDuxueCommentsData::orgId),
        field("classId", &ZelTestDuxueCommentsData::classId),
        field("scoreId", &ZelTestDuxueCommentsData::scoreId),
        field("wordsScoreId", &ZelTestDuxueCommentsData::wordsScoreId),
        field("bcScoreId", &ZelTestDuxueCommentsData::bcScoreId),
        field("taskIntId", &ZelTestDuxueCommentsData::taskIntId),
        field("wordsScore", &ZelTestDuxueCommentsData::wordsScore),
        field("bcscore", &ZelTestDuxueCommentsData::bcscore),
        field("removeTime", &ZelTestDuxueCommentsData::removeTime),
        field("commentId", &ZelTestDuxueCommentsData::commentId),
        field("commentTitle", &ZelTestDuxueCommentsData::commentTitle),
        field("commentContent", &ZelTestDuxueCommentsData::commentContent),
        field("commentAudio", &ZelTestDuxueCommentsData::commentAudio),
        field("adminId", &ZelTestDuxueCommentsData::adminId),
        field("removed", &ZelTestDuxueCommentsData::removed),
        field("adminName", &ZelTestDuxueCommentsData::adminName),
        field("newComment", &ZelTestDuxueCommentsData::newComment),
        field("commentPosition", &ZelTestDuxueCommentsData::commentPosition),
        field("commentPositionType", &ZelTestDuxueCommentsData::commentPositionType),
        field("id", &ZelTestDuxueCommentsData::id),
    };
};

ZelTestDuxueCommentsData ZelTestDuxueCommentsData::fromJson(const nlohmann::ordered_json& json) {
    return records::read<ZelTestDuxueCommentsData>(json);
}

// The entry is only read, not changed, and the returned JSON is a value of its own.
nlohmann::ordered_json ZelTestDuxueCommentsData::toJson() const {
    return records::write(*this);
}

QString ZelTestDuxueCommentsData::toString() const {
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<ZelTestDuxueCommentsModel> {
    // success and code are separate members, and nothing here derives one from the other or checks
    // that they agree.
    static constexpr auto fields = std::tuple{
        field("code", &ZelTestDuxueCommentsModel::code),
        field("msg", &ZelTestDuxueCommentsModel::msg),
        field("success", &ZelTestDuxueCommentsModel::success),
        field("data", &ZelTestDuxueCommentsModel::data),
    };
};

ZelTestDuxueCommentsModel ZelTestDuxueCommentsModel::fromJson(const nlohmann::ordered_json& json) {
    // An empty data vector is a valid state of the result, so a caller that takes the first entry
    // has to check for it.
    return records::read<ZelTestDuxueCommentsModel>(json);
}

nlohmann::ordered_json ZelTestDuxueCommentsModel::toJson() const {
    return records::write(*this);
}

QString ZelTestDuxueCommentsModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
