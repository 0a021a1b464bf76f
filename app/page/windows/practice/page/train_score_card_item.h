#pragma once

#include <functional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "entity/train_ai_paper.h"
#include "framework/state_notifier.h"
#include "new/model/machine_exam_result_record_model.h"

struct NormalExamServices;

// One finished training run on the training records page: grade badge, score with the wrong
// count and the run's type, the date, a delete button that asks first, and "查看详情", which
// shows the no-details dialog for a run older than 60 days (or without a date) and the run's
// result page otherwise. A run whose record waits in the upload queue says so.
class TrainScoreCardItem : public QWidget {
    Q_OBJECT
public:
    // `onDelete` runs once the learner confirmed the deletion.
    TrainScoreCardItem(TrainAiPaper paper, const NormalExamServices& services,
                       std::function<void()> onDelete, QWidget* parent = nullptr);

    const TrainAiPaper& paper() const { return paper_; }

    // What the card shows.
    QString badgePath() const { return badgePath_; }
    QString scoreLine() const { return scoreLine_; }
    QString typeText() const { return typeText_; }
    QString dateLine() const { return dateLine_; }
    // "已保存，待上传" while the run waits for its upload; none otherwise.
    QWidget* waitingNotice() const { return waitingNotice_; }
    QWidget* deleteButton() const { return deleteButton_; }
    QWidget* detailsButton() const { return detailsButton_; }

    void openDetails();
    void showDeleteDialog();

private:
    QWidget* buildFirstLine();

    TrainAiPaper paper_;
    const NormalExamServices& services_;
    std::function<void()> onDelete_;
    QString badgePath_;
    QString scoreLine_;
    QString typeText_;
    QString dateLine_;
    QPointer<QWidget> waitingNotice_;
    QPointer<QWidget> deleteButton_;
    QPointer<QWidget> detailsButton_;
};
