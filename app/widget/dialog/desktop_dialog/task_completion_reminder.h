#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "generated/json/base/json_value.h"

// The result pages that tell the learner how far a teacher's task has come.
enum class TaskReminderPage { machineExam, basicTraining, normalExam, tongueTwister };

// What the reminder reaches outside itself.
struct TaskReminderHooks {
    // The task service's answer for the task item after a test (progress rate, score); none
    // when the request failed.
    std::function<QCoro::Task<std::optional<JsonValue>>(int64_t taskId, int progressRate,
                                                        double score)>
        request;
    // "再测一次": back one page on the current tab.
    std::function<void()> back;

    // The task holder and the current tab's navigator.
    static TaskReminderHooks app();
};

// The task service's answer as the reminder reads it. The two counts are read once as whole
// numbers, so a count sent as the text "3" or the real 3.0 agrees with the number 3.
struct TaskReminderReply {
    bool scoreReachesTarget = false;
    int64_t targetCount = 0;
    int64_t completeCount = 0;
    bool studentTaskComplete = false;
    // None when the answer's points are not a whole number.
    std::optional<int> taskPoint;
    // "进度：..." with the values as the service wrote them.
    QString progressText;

    // None for an answer that is not an object.
    static std::optional<TaskReminderReply> read(const nlohmann::ordered_json& answer);
    // A whole number unchanged, anything else through its text; 0 when that is no whole number.
    static int64_t count(const nlohmann::ordered_json& value);
    bool taskComplete() const {
        return scoreReachesTarget && targetCount == completeCount && studentTaskComplete;
    }
};

// The body of the "task" dialog: the picture and headline of a met or missed target, the
// progress, and "知道了" alone once the counts agree, else with "再测一次".
class TaskReminderDialog : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTag = QStringLiteral("task");

    // `progressSize`: the design size of the progress line.
    TaskReminderDialog(const TaskReminderReply& reply, std::function<void()> back,
                       qreal progressSize = 12, QWidget* parent = nullptr);

    QString picture() const { return picture_; }
    QString headline() const { return headline_; }
    QString progressText() const { return progressText_; }
    QWidget* okButton() const { return okButton_; }
    // None when the counts agree.
    QWidget* retryButton() const { return retryButton_; }

private:
    QString picture_;
    QString headline_;
    QString progressText_;
    QPointer<QWidget> okButton_;
    QPointer<QWidget> retryButton_;
};

// Asks how far the task has come after a test of `score` and tells the learner: the points
// dialog when the whole task is complete, else the "task" dialog. Every page but the mock
// exam's says nothing when the learner has done more tests than the task asks for.
QCoro::Task<void> taskCompletionReminder(int64_t taskId, double score, TaskReminderPage page,
                                         TaskReminderHooks hooks = TaskReminderHooks::app());
