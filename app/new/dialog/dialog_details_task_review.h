#pragma once

#include <functional>
#include <optional>

#include <QCoroTask>
#include <QVariant>
#include <QWidget>

#include "lib_base/widgets/decorated_box.h"

#include "entity/zel_test_duxue_tasks_model.h"

class QVBoxLayout;
class TaskSet;

// A teacher's review of a supervised task's result: its title and text, the voice comment
// playing at once, the time of the review and the reviewer. Without a review given it asks the
// service for one, with the identifiers that are present.
class DialogDetailsTaskReview : public DecoratedBox {
    Q_OBJECT
public:
    struct Fields {
        QVariant scoreId;
        QVariant wordsScoreWid;
        QVariant bcScoreId;
        QVariant taskId;
        std::optional<ZelTestDuxueTasksDataStudentTaskDetailComment> comment;
    };
    // Builds the voice comment's player over its address.
    using VoicePlayer = std::function<QWidget*(const QString& address)>;

    // `tasks` owns the review's load.
    DialogDetailsTaskReview(TaskSet& tasks, Fields fields, VoicePlayer voicePlayer = {},
                            QWidget* parent = nullptr);

    bool showsReview() const { return shown_.has_value(); }
    // The creation time as "yyyy-MM-dd HH:mm:ss"; ten digits or fewer are seconds.
    static QString reviewTime(int64_t createTime);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> loadReview();
    void showReview(const ZelTestDuxueTasksDataStudentTaskDetailComment& comment);

    TaskSet& tasks_;
    Fields fields_;
    VoicePlayer voicePlayer_;
    std::optional<ZelTestDuxueTasksDataStudentTaskDetailComment> shown_;
    bool opened_ = false;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};
