/*
 * Stands in for the main window during result page tests by turning each request into a short
 * string in `calls`. A test sets the reply fields before opening the page, then compares the
 * strings and their order.
 */
#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QStringList>

#include "generated/json/base/json_value.h"
#include "lib_audio_record/media_scheduler.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_shell.h"

// Records what the result page asks of the main window and answers the task services from
// its fields; the comment answers after `commentDelayMs` on `scheduler` when one is given.
class RecordingResultShell : public MachineResultDesktopShell {
public:
    QCoro::Task<std::optional<JsonValue>> taskCompletionReminder(int64_t taskId, int progressRate,
                                                                 double score) override {
        // Task, progress and score in that order: task 7 with no progress and a score of 87.5 is
        // recorded as "remind 7 0 87.5".
        calls << QString("remind %1 %2 %3").arg(taskId).arg(progressRate).arg(score);
        const std::optional<JsonValue> reply = reminderReply;
        co_return reply;
    }
    QCoro::Task<std::optional<JsonValue>> taskSingleComment(QString id, int recordType) override {
        calls << QString("comment %1 %2").arg(id).arg(recordType);
        // Copied before the possible wait, so changing the field during the delay does not alter
        // an answer already under way.
        const std::optional<JsonValue> reply = commentReply;
        if (scheduler && commentDelayMs > 0) {
            co_await mediaDelay(*scheduler, commentDelayMs, nullptr);
        }
        co_return reply;
    }
    void addPointShow(const AiPaper& paper) override { calls << "points " + paper.id; }
    void refreshHome() override { calls << QStringLiteral("home"); }
    void leaveExam() override { calls << QStringLiteral("leave exam"); }
    void back(int pages) override { calls << QString("back %1").arg(pages); }

    QStringList calls;
    std::optional<JsonValue> reminderReply;
    std::optional<JsonValue> commentReply;
    MediaScheduler* scheduler = nullptr;
    qint64 commentDelayMs = 0;
};
