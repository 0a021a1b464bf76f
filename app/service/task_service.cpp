#include "service/task_service.h"

#include "http/api.h"
#include "service/service_request.h"

using TaskJson = nlohmann::ordered_json;

QCoro::Task<std::optional<JsonValue>> TaskService::queryTasksPC(int status, int page) {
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
