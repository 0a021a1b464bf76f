/*
 * Reads a training-history response and its rows from JSON and writes them back. Parsing starts at
 * the outer record, whose data list holds the rows; a row can also be converted alone through its
 * own functions. What is read and written is decided by the two field tables, not by the struct
 * declarations, so struct and table have to be changed together. Nothing is shared between calls
 * except these constant tables.
 */
#include "new/model/training_record_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<TrainingRecordData> {
    // Every key is spelled exactly like its member, and the order is that of the struct. The
    // pairing is made by hand and the compiler checks only that the member exists: swapping the
    // pointers of speed1 and speed2 would still compile, since both are int64_t, and would
    // silently exchange the values. A member left out of this table would also compile, but would
    // keep its initial value after reading and be missing from the output. A tuple is used because
    // the member pointers have different types.
    static constexpr auto fields = std::tuple{
        field("engine", &TrainingRecordData::engine),
        field("urlPath", &TrainingRecordData::urlPath),
        field("score", &TrainingRecordData::score),
        field("userId", &TrainingRecordData::userId),
        field("engineVersion", &TrainingRecordData::engineVersion),
        field("removeTime", &TrainingRecordData::removeTime),
        field("volume", &TrainingRecordData::volume),
        field("speed", &TrainingRecordData::speed),
        field("speed1", &TrainingRecordData::speed1),
        field("speed2", &TrainingRecordData::speed2),
        field("speed3", &TrainingRecordData::speed3),
        field("volume1", &TrainingRecordData::volume1),
        field("volume2", &TrainingRecordData::volume2),
        field("volume3", &TrainingRecordData::volume3),
        field("topicChoose", &TrainingRecordData::topicChoose),
        field("topicTitle", &TrainingRecordData::topicTitle),
        field("topicSpeakSec", &TrainingRecordData::topicSpeakSec),
        field("topicRepetitionRate", &TrainingRecordData::topicRepetitionRate),
        field("topicScore", &TrainingRecordData::topicScore),
        field("topicTitle2", &TrainingRecordData::topicTitle2),
        field("speed4", &TrainingRecordData::speed4),
        field("volume4", &TrainingRecordData::volume4),
        field("fluency1", &TrainingRecordData::fluency1),
        field("fluency2", &TrainingRecordData::fluency2),
        field("fluency3", &TrainingRecordData::fluency3),
        field("fluency4", &TrainingRecordData::fluency4),
        field("testSource", &TrainingRecordData::testSource),
        field("needFeedback", &TrainingRecordData::needFeedback),
        field("estimateType", &TrainingRecordData::estimateType),
        field("errorType", &TrainingRecordData::errorType),
        field("regionTestIndex", &TrainingRecordData::regionTestIndex),
        field("userProvince", &TrainingRecordData::userProvince),
        field("ep", &TrainingRecordData::ep),
        field("periodId", &TrainingRecordData::periodId),
        field("previousScoreAnaly", &TrainingRecordData::previousScoreAnaly),
        field("duxueOrgId", &TrainingRecordData::duxueOrgId),
        field("wordQuantity", &TrainingRecordData::wordQuantity),
        field("engineOnline", &TrainingRecordData::engineOnline),
        field("zcsScore", &TrainingRecordData::zcsScore),
        field("nasalScore", &TrainingRecordData::nasalScore),
        field("toneScore", &TrainingRecordData::toneScore),
        field("nlhfScore", &TrainingRecordData::nlhfScore),
        field("jqxScore", &TrainingRecordData::jqxScore),
        field("otherScore", &TrainingRecordData::otherScore),
        field("removeType", &TrainingRecordData::removeType),
        field("sId", &TrainingRecordData::sId),
        field("rank", &TrainingRecordData::rank),
        field("duxueStudentTaskDetailId", &TrainingRecordData::duxueStudentTaskDetailId),
        field("articleScore", &TrainingRecordData::articleScore),
        field("wordScore", &TrainingRecordData::wordScore),
        field("termScore", &TrainingRecordData::termScore),
        field("roomType", &TrainingRecordData::roomType),
        field("type1", &TrainingRecordData::type1),
        field("testIndex", &TrainingRecordData::testIndex),
        field("scoreTime1", &TrainingRecordData::scoreTime1),
        field("wordResult", &TrainingRecordData::wordResult),
        field("termResult", &TrainingRecordData::termResult),
        field("articleResult", &TrainingRecordData::articleResult),
        field("auFormat", &TrainingRecordData::auFormat),
        field("defeatPercent", &TrainingRecordData::defeatPercent),
        field("scoreTime", &TrainingRecordData::scoreTime),
        field("version", &TrainingRecordData::version),
        field("timeStamp", &TrainingRecordData::timeStamp),
        field("id", &TrainingRecordData::id),
    };
};

// Builds a new row from the JSON object and leaves the argument unchanged; the template argument
// selects the table above.
TrainingRecordData TrainingRecordData::fromJson(const nlohmann::ordered_json& json) {
    return records::read<TrainingRecordData>(json);
}

// The result is an ordered_json, which keeps keys in the order they were inserted instead of
// sorting them by name as plain nlohmann::json does.
nlohmann::ordered_json TrainingRecordData::toJson() const {
    return records::write(*this);
}

QString TrainingRecordData::toString() const {
    // dump() without arguments gives compact text on a single line and leaves non-ASCII characters
    // unescaped, as UTF-8, which fromStdString decodes. It throws if a string holds invalid UTF-8,
    // and it writes a NaN or infinite double as null.
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<TrainingRecordModel> {
    // The data key leads to a vector of rows, so the table of TrainingRecordData has to suit each
    // element of the array. For example, a response with two objects under data corresponds to two
    // TrainingRecordData elements, in array order.
    static constexpr auto fields = std::tuple{
        field("msg", &TrainingRecordModel::msg),
        field("code", &TrainingRecordModel::code),
        field("data", &TrainingRecordModel::data),
    };
};

TrainingRecordModel TrainingRecordModel::fromJson(const nlohmann::ordered_json& json) {
    // Reads the envelope without judging it: code and msg are only carried, so a caller has to
    // look at them itself before relying on data.
    return records::read<TrainingRecordModel>(json);
}

nlohmann::ordered_json TrainingRecordModel::toJson() const {
    return records::write(*this);
}

QString TrainingRecordModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
