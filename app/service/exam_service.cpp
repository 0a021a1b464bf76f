/*
 * Sends the requests for exam records, scores and papers through the shared API object. Reads use
 * get and uploads use post, while both deletes go through getText so that the caller receives the
 * reply's text. Most methods build their query and return the API's task directly;
 * saveTopicRecognition is the one coroutine, because it turns the reply into a bool. The user id
 * is read when the method is called.
 */
#include "service/exam_service.h"

#include "entity/ai_paper.h"
#include "entity/ai_paper_up.h"
#include "http/api.h"
#include "service/service_request.h"

using ExamJson = nlohmann::ordered_json;

namespace {

// The configuration's lowest paper version and channel of the mock-exam records.
constexpr int kExamRecordsMinVersion = 1;
// A plain character pointer, which the JSON query stores as a string.
constexpr auto kExamRecordsChannel = "pc";
// The newest sat-paper version.
constexpr int kExamPaperMaxVersion = 13;

}  // namespace

QCoro::Task<std::optional<JsonValue>> ExamService::getTopicKeywords(QString title) {
    return api().get<JsonValue>(QStringLiteral("nuvoPay/zelLearnCourse/mtshKeywords.do"),
                                {.data = JsonValue(ExamJson{{"title", title.toStdString()}})});
}

QCoro::Task<std::optional<ResponseEntity>> ExamService::uploadMachineTestResult(AiPaperUp form) {
    // The form is turned into JSON before the request is handed over, so the task does not depend
    // on `form`.
    return api().post<ResponseEntity>(
        QStringLiteral("nuvoPay/scores/desktop/modifyScore.do"),
        {.data = JsonValue(form.toJson()), .headers = ServiceHeaders::refererToken()});
}

QCoro::Task<std::optional<std::vector<AiPaper>>> ExamService::getMachineRecords(int days) {
    // `days` goes out unchanged. kExamPaperMaxVersion is also sent by getBasicRecords, so changing
    // it affects both record queries.
    const ExamJson query{{"userId", serviceUserId().toStdString()},
                         {"minVersion", kExamRecordsMinVersion},
                         {"channel", kExamRecordsChannel},
                         {"maxVersion", kExamPaperMaxVersion},
                         {"day", days}};
    return api().get<std::vector<AiPaper>>(
        QStringLiteral("nuvoPay/scores/desktop/get.do"),
        {.data = JsonValue(query), .headers = ServiceHeaders::refererToken()});
}

QCoro::Task<std::optional<JsonValue>> ExamService::getMachineExamScoreTotalInfo() {
    return api().get<JsonValue>(
        QStringLiteral("nuvoPay/zelTest/words/desktop/totalInfo.do"),
        {.data = JsonValue(ExamJson{{"userId", serviceUserId().toStdString()}})});
}

QCoro::Task<std::optional<JsonValue>> ExamService::getTestMachineVersion() {
    return api().get<JsonValue>(QStringLiteral("nuvoPay/scores/pc/testMachineVersion.do"));
}

QCoro::Task<std::optional<JsonValue>> ExamService::getAllAreaPaperList() {
    // The only parameter is already part of the path, so no data is passed.
    return api().get<JsonValue>(
        QStringLiteral("nuvoPay/regionTestMachine/v2/query.do?appType=zelTest"));
}

QCoro::Task<std::optional<JsonValue>> ExamService::getBasicRecords(
    std::optional<QString> courseIdPrefix) {
    // Not const, because the prefix may still be appended. The period is fixed at 60 days, where
    // getMachineRecords lets its caller choose.
    ExamJson query{{"userId", serviceUserId().toStdString()},
                   {"minVersion", 1},
                   {"maxVersion", kExamPaperMaxVersion},
                   {"day", 60}};
    // No value leaves the key out altogether, while a present but empty string is still sent as
    // "". A prefix of "12" adds "courseIdPrefix": "12" after "day".
    if (courseIdPrefix) {
        query["courseIdPrefix"] = courseIdPrefix->toStdString();
    }
    return api().get<JsonValue>(
        QStringLiteral("nuvoPay/scores/baseCourse/get.do"),
        {.data = JsonValue(query), .headers = ServiceHeaders::refererToken()});
}

QCoro::Task<std::optional<ResponseEntity>> ExamService::uploadMachineTestToneScore(
    JsonValue scores) {
    // The scores go out exactly as the caller built them; this method adds no user id or paper id.
    return api().post<ResponseEntity>(QStringLiteral("nuvoPay/scores/saveScoreExtra.do"),
                                      {.data = scores, .headers = ServiceHeaders::refererToken()});
}

QCoro::Task<std::optional<ResponseEntity>> ExamService::uploadNormalTestToneScore(
    JsonValue scores) {
    // Differs from uploadMachineTestToneScore only in the path, which has the extra baseCourse
    // segment.
    return api().post<ResponseEntity>(QStringLiteral("nuvoPay/scores/baseCourse/saveScoreExtra.do"),
                                      {.data = scores, .headers = ServiceHeaders::refererToken()});
}

QCoro::Task<bool> ExamService::saveTopicRecognition(JsonValue recognition) {
    // `recognition` is moved into the request and must not be read after this line.
    ApiRequest request{.data = std::move(recognition), .headers = ServiceHeaders::refererToken()};
    const QString path = QStringLiteral("nuvoPay/scores/saveTopicRecognition.do");
    const std::optional<JsonValue> answer =
        co_await api().post<JsonValue>(path, std::move(request));
    // Only the presence of a decoded value counts; its content is not looked at, so true does not
    // tell what the service replied.
    co_return answer.has_value();
}

QCoro::Task<std::optional<QString>> ExamService::deleteBasicRecords(QString id) {
    // The id goes out as an encoded query value.
    return api().getText(QStringLiteral("nuvoPay/scores/baseCourse/delete.do"),
                         {.data = JsonValue(ExamJson{{"id", id.toStdString()}}),
                          .headers = ServiceHeaders::refererToken()});
}

QCoro::Task<std::optional<QString>> ExamService::deleteMachineExamRecord(QString id) {
    // Unlike deleteBasicRecords, this request sets no headers of its own.
    return api().getText(QStringLiteral("nuvoPay/scores/desktop/delete.do"),
                         {.data = JsonValue(ExamJson{{"id", id.toStdString()}})});
}
