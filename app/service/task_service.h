#pragma once

#include <optional>

#include <QCoroTask>
#include <QString>

#include "entity/score_comment_model.h"
#include "generated/json/base/json_value.h"

// The maker's calls for the supervised-study tasks. Each result is the envelope's data as
// decoded; no value when the request fails.
class TaskService {
public:
    static QCoro::Task<std::optional<JsonValue>> queryTasksPC(int status, int page);
    // The score goes out as a real number ("85.0"), the progress rate as a whole number.
    static QCoro::Task<std::optional<JsonValue>> taskCompletionReminder(QString taskDetailId,
                                                                        int progressRate,
                                                                        double score);
    // The caller fills at most one of the four ids; the others are sent as empty texts.
    static QCoro::Task<std::optional<JsonValue>> taskSingleComment(QString scoreId,
                                                                   QString wordsScoreWid,
                                                                   QString bcScoreId,
                                                                   QString taskId);
    static QCoro::Task<std::optional<JsonValue>> taskDetailRecord(QString taskDetailId, int type);
    // The teacher's comment on one score, asked by one id ("scoreId", "wordsScoreWid" or
    // "bcScoreId") with the default parameters; no value when the request failed.
    static QCoro::Task<std::optional<ScoreCommentModel>> scoreComment(QString idKey, QString id);
};
