/*
 * Maps the three detail-record structs to and from JSON through one table of key and member pairs
 * per struct. Each fromJson calls records::read and each toJson calls records::write, with the
 * RecordFields specialisations supplying the tables; toString dumps what toJson gives. The structs
 * nest, a reply holding records and a record holding score rows, so one reply draws on all the
 * tables here. requestType stands apart from the JSON work and just maps one number to another.
 */
#include "new/model/detail_records_model.h"

#include "generated/json/base/record_io.h"

// An explicit specialisation has to be declared before the first use that would instantiate the
// template for this type, so the table stays above the methods that read and write the struct.
template <>
struct records::RecordFields<DetailRecordsDataScore> {
    // Each entry ties a JSON key to a pointer to member. The compiler checks that the member
    // exists but not that the key text fits it, so a misspelt key still builds. A member added to
    // the struct needs its own entry here to take part in the mapping. A tuple is used because the
    // member pointers differ in type (int64_t, double, QString, JsonValue), which an array could
    // not hold.
    static constexpr auto fields = std::tuple{
        field("engine", &DetailRecordsDataScore::engine),
        field("urlPath", &DetailRecordsDataScore::urlPath),
        field("score", &DetailRecordsDataScore::score),
        field("userId", &DetailRecordsDataScore::userId),
        field("zcsScore", &DetailRecordsDataScore::zcsScore),
        field("nasalScore", &DetailRecordsDataScore::nasalScore),
        field("toneScore", &DetailRecordsDataScore::toneScore),
        field("nlhfScore", &DetailRecordsDataScore::nlhfScore),
        field("jqxScore", &DetailRecordsDataScore::jqxScore),
        field("otherScore", &DetailRecordsDataScore::otherScore),
        field("removeType", &DetailRecordsDataScore::removeType),
        field("sId", &DetailRecordsDataScore::sId),
        field("rank", &DetailRecordsDataScore::rank),
        field("duxueStudentTaskDetailId", &DetailRecordsDataScore::duxueStudentTaskDetailId),
        field("wordScore", &DetailRecordsDataScore::wordScore),
        field("termScore", &DetailRecordsDataScore::termScore),
        field("articleScore", &DetailRecordsDataScore::articleScore),
        field("scoreTime", &DetailRecordsDataScore::scoreTime),
        field("roomType", &DetailRecordsDataScore::roomType),
        field("type1", &DetailRecordsDataScore::type1),
        field("testIndex", &DetailRecordsDataScore::testIndex),
        field("scoreTime1", &DetailRecordsDataScore::scoreTime1),
        field("wordResult", &DetailRecordsDataScore::wordResult),
        field("termResult", &DetailRecordsDataScore::termResult),
        field("articleResult", &DetailRecordsDataScore::articleResult),
        field("auFormat", &DetailRecordsDataScore::auFormat),
        field("defeatPercent", &DetailRecordsDataScore::defeatPercent),
        field("wordQuantity", &DetailRecordsDataScore::wordQuantity),
        field("engineOnline", &DetailRecordsDataScore::engineOnline),
        field("engineVersion", &DetailRecordsDataScore::engineVersion),
        field("removeTime", &DetailRecordsDataScore::removeTime),
        field("volume", &DetailRecordsDataScore::volume),
        field("speed", &DetailRecordsDataScore::speed),
        field("speed1", &DetailRecordsDataScore::speed1),
        field("speed2", &DetailRecordsDataScore::speed2),
        field("speed3", &DetailRecordsDataScore::speed3),
        field("volume1", &DetailRecordsDataScore::volume1),
        field("volume2", &DetailRecordsDataScore::volume2),
        field("volume3", &DetailRecordsDataScore::volume3),
        field("subIndex", &DetailRecordsDataScore::subIndex),
        field("topicChoose", &DetailRecordsDataScore::topicChoose),
        field("topicTitle", &DetailRecordsDataScore::topicTitle),
        field("wid", &DetailRecordsDataScore::wid),
        field("topicSpeakSec", &DetailRecordsDataScore::topicSpeakSec),
        field("topicRepetitionRate", &DetailRecordsDataScore::topicRepetitionRate),
        field("topicScore", &DetailRecordsDataScore::topicScore),
        field("topicTitle2", &DetailRecordsDataScore::topicTitle2),
        field("speed4", &DetailRecordsDataScore::speed4),
        field("volume4", &DetailRecordsDataScore::volume4),
        field("fluency1", &DetailRecordsDataScore::fluency1),
        field("fluency2", &DetailRecordsDataScore::fluency2),
        field("fluency3", &DetailRecordsDataScore::fluency3),
        field("fluency4", &DetailRecordsDataScore::fluency4),
        field("testSource", &DetailRecordsDataScore::testSource),
        field("needFeedback", &DetailRecordsDataScore::needFeedback),
        field("estimateType", &DetailRecordsDataScore::estimateType),
        field("errorType", &DetailRecordsDataScore::errorType),
        field("regionTestIndex", &DetailRecordsDataScore::regionTestIndex),
        field("userProvince", &DetailRecordsDataScore::userProvince),
        field("ep", &DetailRecordsDataScore::ep),
        field("periodId", &DetailRecordsDataScore::periodId),
        field("previousScoreAnaly", &DetailRecordsDataScore::previousScoreAnaly),
        field("duxueOrgId", &DetailRecordsDataScore::duxueOrgId),
        field("timeStamp", &DetailRecordsDataScore::timeStamp),
        field("version", &DetailRecordsDataScore::version),
        field("id", &DetailRecordsDataScore::id),
    };
};

DetailRecordsDataScore DetailRecordsDataScore::fromJson(const nlohmann::ordered_json& json) {
    return records::read<DetailRecordsDataScore>(json);
}

// Built from the members as they are now, so changes made after reading show up in the result.
nlohmann::ordered_json DetailRecordsDataScore::toJson() const {
    return records::write(*this);
}

// dump() without arguments gives compact text on one line, in UTF-8, which is what fromStdString
// expects. It throws if a string in the JSON is not valid UTF-8.
QString DetailRecordsDataScore::toString() const {
    return QString::fromStdString(toJson().dump());
}

// score, wordsScore and bcscore share the type DetailRecordsDataScore, so the table above serves
// all three, and a key changed there changes in each of them.
template <>
struct records::RecordFields<DetailRecordsData> {
    // The key "bcscore" has a small s while "bcScoreId" has a capital one. JSON keys are matched
    // exactly, so making the two spellings alike would change the format.
    static constexpr auto fields = std::tuple{
        field("createTime", &DetailRecordsData::createTime),
        field("score", &DetailRecordsData::score),
        field("wordsScore", &DetailRecordsData::wordsScore),
        field("bcscore", &DetailRecordsData::bcscore),
        field("taskId", &DetailRecordsData::taskId),
        field("studentId", &DetailRecordsData::studentId),
        field("scoreId", &DetailRecordsData::scoreId),
        field("wordsScoreId", &DetailRecordsData::wordsScoreId),
        field("bcScoreId", &DetailRecordsData::bcScoreId),
        field("taskIntId", &DetailRecordsData::taskIntId),
        field("baseScore", &DetailRecordsData::baseScore),
        field("studentTaskDetailId", &DetailRecordsData::studentTaskDetailId),
        field("comment", &DetailRecordsData::comment),
        field("id", &DetailRecordsData::id),
        field("itemId", &DetailRecordsData::itemId),
    };
};

// The three score rows and the comment are optionals in the result; a caller must test each one
// before dereferencing it.
DetailRecordsData DetailRecordsData::fromJson(const nlohmann::ordered_json& json) {
    return records::read<DetailRecordsData>(json);
}

nlohmann::ordered_json DetailRecordsData::toJson() const {
    return records::write(*this);
}

QString DetailRecordsData::toString() const {
    return QString::fromStdString(toJson().dump());
}

// The outermost table. Its data entry is a vector of DetailRecordsData, which leads on to the
// record table and from there to the score table.
template <>
struct records::RecordFields<DetailRecordsModel> {
    static constexpr auto fields = std::tuple{
        field("msg", &DetailRecordsModel::msg),
        field("code", &DetailRecordsModel::code),
        field("success", &DetailRecordsModel::success),
        field("data", &DetailRecordsModel::data),
    };
};

// This method does not look at code or success itself, so judging whether the reply reports a
// failure is left to the caller.
DetailRecordsModel DetailRecordsModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<DetailRecordsModel>(json);
}

nlohmann::ordered_json DetailRecordsModel::toJson() const {
    return records::write(*this);
}

QString DetailRecordsModel::toString() const {
    return QString::fromStdString(toJson().dump());
}

// Apply this once per request: 4 becomes 3, but a second pass would turn that 3 into 2. The
// mapping cannot be undone either, since 3 and 2 both give 2.
int64_t DetailRecordsModel::requestType(int64_t type) {
    switch (type) {
        case 4:
            return 3;
        case 3:
            return 2;
        default:
            // Values other than 3 and 4 pass through unchecked, 0 and negative numbers included: 1
            // stays 1 and 2 stays 2.
            return type;
    }
}
