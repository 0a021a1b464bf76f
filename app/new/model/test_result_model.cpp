/*
 * Converts a stored test result, and the reply envelope around it, between JSON and structs. Each
 * record has a table that ties a JSON key to a member, and the shared record code does the reading
 * and writing from it, so the functions here stay one line long. The envelope's data is itself a
 * TestResultData, so the first table serves both records. Text output runs through toJson, which
 * keeps it in step with the JSON.
 */
#include "new/model/test_result_model.h"

#include "generated/json/base/record_io.h"

// Specialised ahead of the functions below, because they instantiate the reader and writer with
// this table.
template <>
struct records::RecordFields<TestResultData> {
    // The compiler checks the member pointers but not the key strings: a misspelt key still builds
    // and simply names another JSON key. The member's type travels with its pointer, so changing a
    // type in the header also changes what is converted here. A member left out of this list would
    // be neither read nor written.
    static constexpr auto fields = std::tuple{
        field("engine", &TestResultData::engine),
        field("urlPath", &TestResultData::urlPath),
        field("score", &TestResultData::score),
        field("userId", &TestResultData::userId),
        field("courseId", &TestResultData::courseId),
        field("contentId", &TestResultData::contentId),
        field("zcsScore", &TestResultData::zcsScore),
        field("nasalScore", &TestResultData::nasalScore),
        field("toneScore", &TestResultData::toneScore),
        field("nlhfScore", &TestResultData::nlhfScore),
        field("jqxScore", &TestResultData::jqxScore),
        field("otherScore", &TestResultData::otherScore),
        field("removeType", &TestResultData::removeType),
        field("sId", &TestResultData::sId),
        field("rank", &TestResultData::rank),
        field("duxueStudentTaskDetailId", &TestResultData::duxueStudentTaskDetailId),
        field("wordScore", &TestResultData::wordScore),
        field("termScore", &TestResultData::termScore),
        field("articleScore", &TestResultData::articleScore),
        field("contentIndex", &TestResultData::contentIndex),
        field("scoreTime", &TestResultData::scoreTime),
        field("roomType", &TestResultData::roomType),
        field("type1", &TestResultData::type1),
        field("testIndex", &TestResultData::testIndex),
        field("contentName", &TestResultData::contentName),
        field("scoreTime1", &TestResultData::scoreTime1),
        field("subIndex", &TestResultData::subIndex),
        field("wordResult", &TestResultData::wordResult),
        field("termResult", &TestResultData::termResult),
        field("articleResult", &TestResultData::articleResult),
        field("auFormat", &TestResultData::auFormat),
        field("defeatPercent", &TestResultData::defeatPercent),
        field("wordQuantity", &TestResultData::wordQuantity),
        field("engineOnline", &TestResultData::engineOnline),
        field("engineVersion", &TestResultData::engineVersion),
        field("removeTime", &TestResultData::removeTime),
        field("volume", &TestResultData::volume),
        field("speed", &TestResultData::speed),
        field("speed1", &TestResultData::speed1),
        field("speed2", &TestResultData::speed2),
        field("speed3", &TestResultData::speed3),
        field("volume1", &TestResultData::volume1),
        field("volume2", &TestResultData::volume2),
        field("volume3", &TestResultData::volume3),
        field("topicChoose", &TestResultData::topicChoose),
        field("topicTitle", &TestResultData::topicTitle),
        field("topicSpeakSec", &TestResultData::topicSpeakSec),
        field("topicRepetitionRate", &TestResultData::topicRepetitionRate),
        field("topicScore", &TestResultData::topicScore),
        field("topicTitle2", &TestResultData::topicTitle2),
        field("speed4", &TestResultData::speed4),
        field("volume4", &TestResultData::volume4),
        field("fluency1", &TestResultData::fluency1),
        field("fluency2", &TestResultData::fluency2),
        field("fluency3", &TestResultData::fluency3),
        field("fluency4", &TestResultData::fluency4),
        field("testSource", &TestResultData::testSource),
        field("needFeedback", &TestResultData::needFeedback),
        field("estimateType", &TestResultData::estimateType),
        field("errorType", &TestResultData::errorType),
        field("regionTestIndex", &TestResultData::regionTestIndex),
        field("userProvince", &TestResultData::userProvince),
        field("ep", &TestResultData::ep),
        field("timeStamp", &TestResultData::timeStamp),
        field("version", &TestResultData::version),
        field("id", &TestResultData::id),
    };
};

// Uses the general reader, not the strict one with the missing-key check that the course records
// in rklmodel.cpp go through, so do not take a returned record as proof that every key was there.
TestResultData TestResultData::fromJson(const nlohmann::ordered_json& json) {
    return records::read<TestResultData>(json);
}

// ordered_json keeps keys in the order they were inserted, where plain nlohmann::json would sort
// them by name.
nlohmann::ordered_json TestResultData::toJson() const {
    return records::write(*this);
}

QString TestResultData::toString() const {
    // dump gives UTF-8, which is what fromStdString expects, so Chinese text such as a content
    // name survives. The whole JSON tree is built anew on each call.
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<TestResultModel> {
    // This data is a std::optional, unlike the Required one of the task-completion reply, so the
    // type itself allows a reply without a result.
    static constexpr auto fields = std::tuple{
        field("msg", &TestResultModel::msg),
        field("code", &TestResultModel::code),
        field("success", &TestResultModel::success),
        field("data", &TestResultModel::data),
    };
};

// Nothing here ties success or code to data; callers have to test data itself before they use the
// result.
TestResultModel TestResultModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<TestResultModel>(json);
}

nlohmann::ordered_json TestResultModel::toJson() const {
    return records::write(*this);
}

// Prints the whole envelope, the nested result included when there is one.
QString TestResultModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
