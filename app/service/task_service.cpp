/*
 * Packs the arguments of a task call into an ordered JSON object, sends it and hands back the
 * decoded data. The calls that use api() return its task directly instead of being coroutines, so
 * their query is complete before the caller awaits anything. scoreComment goes through the
 * context's HTTP manager, which reports by callback, and turns that callback into a returned
 * value. The signed-in user's id is read at the moment of the call, by the calls that send it.
 */
#include "service/task_service.h"

#include <utility>

#include "framework/app_context.h"
#include "http/api.h"
#include "http/http_manager.h"
#include "service/service_request.h"

using TaskJson = nlohmann::ordered_json;

QCoro::Task<std::optional<JsonValue>> TaskService::queryTasksPC(int status, int page) {
    // The page size is fixed at 5; page and status go out as given, with no range check here.
    const TaskJson query{
        {"userId", serviceUserId().toStdString()}, {"page", page}, {"size", 5}, {"status", status}};
    return api().get<JsonValue>(QStringLiteral("/nuvoPay/zelTestDuxueTasksPC.do?"),
                                {.data = JsonValue(query)});
}

QCoro::Task<std::optional<JsonValue>> TaskService::taskCompletionReminder(QString taskDetailId,
                                                                          int progressRate,
                                                                          double score) {
    const TaskJson query{{"studentTaskDetailId", taskDetailId.toStdString()},
                         {"score", score},
                         {"progressRate", progressRate}};
    return api().get<JsonValue>(QStringLiteral("/zelTestDuxue/task/taskCompletionReminder?"),
                                {.data = JsonValue(query)});
}

QCoro::Task<std::optional<JsonValue>> TaskService::taskSingleComment(QString scoreId,
                                                                     QString wordsScoreWid,
                                                                     QString bcScoreId,
                                                                     QString taskId) {
    // A null or empty QString becomes "" here, so the five keys are present whichever id the
    // caller filled.
    const TaskJson query{{"userId", serviceUserId().toStdString()},
                         {"scoreId", scoreId.toStdString()},
                         {"wordsScoreWid", wordsScoreWid.toStdString()},
                         {"bcScoreId", bcScoreId.toStdString()},
                         {"taskId", taskId.toStdString()}};
    return api().get<JsonValue>(QStringLiteral("/nuvoPay/zelTestDuxueScoreCommentPC.do?"),
                                {.data = JsonValue(query)});
}

QCoro::Task<std::optional<JsonValue>> TaskService::taskDetailRecord(QString taskDetailId,
                                                                    int type) {
    const TaskJson query{{"userId", serviceUserId().toStdString()},
                         {"studentTaskDetailId", taskDetailId.toStdString()},
                         {"type", type}};
    return api().get<JsonValue>(QStringLiteral("/nuvoPay/zelTestDuxueTaskDetailRecordsPC.do?"),
                                {.data = JsonValue(query)});
}

QCoro::Task<std::optional<ScoreCommentModel>> TaskService::scoreComment(QString idKey, QString id) {
    std::optional<ScoreCommentModel> answer;
    QVRequestOptions options;
    // The ids are captured by value, so the lambda does not depend on this coroutine's parameters
    // once options has been moved away.
    options.data = [idKey, id](DataBuild& data) { data.put(idKey, id.toStdString()); };
    QVSuccess<ScoreCommentModel> success;
    // Writes into this coroutine's frame by reference, so the callback must run before the await
    // below ends. If it isn't called, answer stays empty.
    success.onSuccess = [&answer](const ScoreCommentModel& model) { answer = model; };
    auto pending = appContext().httpManager().getRequest<ScoreCommentModel>(
        QStringLiteral("nuvoPay/zelTestDuxueScoreComment.do"), std::move(options), success);
    co_await std::move(pending);
    co_return answer;
}
