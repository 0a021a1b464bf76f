/*
 * Builds the JSON for the training calls and sends it through the shared API client. The calls
 * that fetch or delete return the client's task as it is, while the two that answer with a bool
 * are coroutines, because they must await the reply and judge it. uploadTrainAiPaper takes a
 * present value as success; setWordScoreUrl reads the raw reply and checks its code itself.
 */
#include "service/train_serivce.h"

#include "generated/json/base/bounded_json.h"
#include "http/api.h"
#include "http/http.h"
#include "service/service_request.h"
#include "utils/clog.h"

using TrainJson = nlohmann::ordered_json;

QCoro::Task<std::optional<JsonValue>> TrainService::getTrainAiPaper(int trainType) {
    const TrainJson query{{"userId", serviceUserId().toStdString()},
                          {"trainType", trainType},
                          {"pageSize", 1000},
                          {"pageNum", 1}};
    return api().get<JsonValue>(QStringLiteral("nuvoPay/zelTest/words/page.do"),
                                {.data = JsonValue(query), .headers = ServiceHeaders::json()});
}

QCoro::Task<bool> TrainService::uploadTrainAiPaper(JsonValue paperOssForm,
                                                   std::optional<QString> taskDetailId) {
    // Works on a copy. A form that isn't an object, such as a list, is replaced by an empty
    // object, because setting a text key on a list would throw.
    TrainJson body = paperOssForm.json().is_object() ? paperOssForm.json() : TrainJson::object();
    // A key already in the form wins, even when its value is null.
    if (taskDetailId && !body.contains("duxueStudentTaskDetailId")) {
        body["duxueStudentTaskDetailId"] = taskDetailId->toStdString();
    }
    ApiRequest request{.data = JsonValue(body)};
    const std::optional<JsonValue> reply = co_await api().post<JsonValue>(
        QStringLiteral("nuvoPay/zelTest/words/saveScore.do"), std::move(request));
    clog(QStringLiteral("task_logic uploadTrainResult end"));
    co_return reply.has_value();
}

namespace {

JsonValue trainWordScoreUrlBody(const QString& address) {
    return JsonValue(TrainJson{{"userId", serviceUserId().toStdString()},
                               {"wordsScoreUrl", address.toStdString()}});
}

}  // namespace

QCoro::Task<bool> TrainService::setWordScoreUrl(QString address) {
    ApiRequest request{.data = trainWordScoreUrlBody(address)};
    const std::optional<QString> reply = co_await api().postText(
        QStringLiteral("nuvoPay/zelTest/words/desktop/setWordsUrl.do"), std::move(request));
    if (!reply) {
        co_return false;
    }
    const TrainJson decoded = BoundedJson::tryParse<TrainJson>(reply->toStdString());
    // The order matters: reading a missing key of a const object is undefined, so contains comes
    // first. {"code":200} gives true, {"code":"200"} gives false because the value is text, and a
    // reply that can't be parsed fails is_object.
    co_return decoded.is_object() && decoded.contains("code") && decoded["code"].is_number() &&
        decoded["code"] == 200;
}

QCoro::Task<std::optional<JsonValue>> TrainService::getFrequentWord() {
    return api().get<JsonValue>(
        QStringLiteral("nuvoPay/zelTest/words/desktop/totalInfo.do"),
        {.data = JsonValue(TrainJson{{"userId", serviceUserId().toStdString()}}),
         .clientTag = commonTag});
}

QCoro::Task<std::optional<QString>> TrainService::deleteTrainAiPaper(QString wid) {
    // The wid goes out as an encoded query value.
    return api().getText(QStringLiteral("nuvoPay/zelTest/words/delWordScoreByWid.do"),
                         {.data = JsonValue(TrainJson{{"wid", wid.toStdString()}}),
                          .headers = ServiceHeaders::json()});
}
