/*
 * Ties the exam result record to its JSON form through one table that pairs each JSON key with the
 * data member it belongs to. Reading and writing both go through the generic record functions, so
 * no conversion is written out field by field here. The text form is built on top of the JSON form
 * and therefore follows it without code of its own.
 */
#include "entity/machine_exam_test_result.h"

#include "generated/json/base/record_io.h"

// The specialization has to be declared before anything that would instantiate the table for this
// type, so it stands above fromJson and toJson. Moving it below them would make the program
// ill-formed.
template <>
struct records::RecordFields<MachineExamTestResult> {
    // Every key is spelled exactly like its member, and the entries follow the order of
    // declaration in the struct. A new member needs its own entry here as well, since the struct
    // alone tells the table nothing. A tuple is used because the member pointers differ in type
    // (text, whole number, fraction), which an array could not hold.
    static constexpr auto fields = std::tuple{
        field("timeStamp", &MachineExamTestResult::timeStamp),
        field("version", &MachineExamTestResult::version),
        field("id", &MachineExamTestResult::id),
        field("engine", &MachineExamTestResult::engine),
        field("userId", &MachineExamTestResult::userId),
        field("urlPath", &MachineExamTestResult::urlPath),
        field("score", &MachineExamTestResult::score),
        field("scoreTime1", &MachineExamTestResult::scoreTime1),
        field("volume", &MachineExamTestResult::volume),
        field("speed", &MachineExamTestResult::speed),
        field("type1", &MachineExamTestResult::type1),
        field("speed1", &MachineExamTestResult::speed1),
        field("speed2", &MachineExamTestResult::speed2),
        field("speed3", &MachineExamTestResult::speed3),
        field("volume1", &MachineExamTestResult::volume1),
        field("volume2", &MachineExamTestResult::volume2),
        field("volume3", &MachineExamTestResult::volume3),
        field("wordQuantity", &MachineExamTestResult::wordQuantity),
        field("engineOnline", &MachineExamTestResult::engineOnline),
        field("engineVersion", &MachineExamTestResult::engineVersion),
        field("removeType", &MachineExamTestResult::removeType),
        field("removeTime", &MachineExamTestResult::removeTime),
        field("sId", &MachineExamTestResult::sId),
        field("testIndex", &MachineExamTestResult::testIndex),
        field("zcsScore", &MachineExamTestResult::zcsScore),
        field("nasalScore", &MachineExamTestResult::nasalScore),
        field("toneScore", &MachineExamTestResult::toneScore),
        field("nlhfScore", &MachineExamTestResult::nlhfScore),
        field("jqxScore", &MachineExamTestResult::jqxScore),
        field("otherScore", &MachineExamTestResult::otherScore),
        field("rank", &MachineExamTestResult::rank),
        field("wordScore", &MachineExamTestResult::wordScore),
        field("wordResult", &MachineExamTestResult::wordResult),
        field("termScore", &MachineExamTestResult::termScore),
        field("termResult", &MachineExamTestResult::termResult),
        field("articleScore", &MachineExamTestResult::articleScore),
        field("articleResult", &MachineExamTestResult::articleResult),
        field("auFormat", &MachineExamTestResult::auFormat),
        field("defeatPercent", &MachineExamTestResult::defeatPercent),
        field("scoreTime", &MachineExamTestResult::scoreTime),
        field("periodId", &MachineExamTestResult::periodId),
        field("topicChoose", &MachineExamTestResult::topicChoose),
        field("topicTitle", &MachineExamTestResult::topicTitle),
        field("topicSpeakSec", &MachineExamTestResult::topicSpeakSec),
        field("topicRepetitionRate", &MachineExamTestResult::topicRepetitionRate),
        field("topicScore", &MachineExamTestResult::topicScore),
        field("errorType", &MachineExamTestResult::errorType),
        field("previousScoreAnaly", &MachineExamTestResult::previousScoreAnaly),
        field("topicTitle2", &MachineExamTestResult::topicTitle2),
        field("testSource", &MachineExamTestResult::testSource),
        field("speed4", &MachineExamTestResult::speed4),
        field("volume4", &MachineExamTestResult::volume4),
        field("fluency1", &MachineExamTestResult::fluency1),
        field("fluency2", &MachineExamTestResult::fluency2),
        field("fluency3", &MachineExamTestResult::fluency3),
        field("fluency4", &MachineExamTestResult::fluency4),
        field("needFeedback", &MachineExamTestResult::needFeedback),
        field("estimateType", &MachineExamTestResult::estimateType),
        field("roomType", &MachineExamTestResult::roomType),
        field("regionTestIndex", &MachineExamTestResult::regionTestIndex),
    };
};

// The type argument selects the table above; the result is a new record by value.
MachineExamTestResult MachineExamTestResult::fromJson(const nlohmann::ordered_json& json) {
    return records::read<MachineExamTestResult>(json);
}

// The record type is deduced from *this, so the same table serves both directions, and the record
// itself is left unchanged.
nlohmann::ordered_json MachineExamTestResult::toJson() const {
    return records::write(*this);
}

QString MachineExamTestResult::toString() const {
    // Called without arguments, dump gives compact text on one line and leaves non-ASCII
    // characters as UTF-8, which is what fromStdString expects. It throws if a string in the JSON
    // is not valid UTF-8.
    return QString::fromStdString(toJson().dump());
}
