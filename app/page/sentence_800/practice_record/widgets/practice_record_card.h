#pragma once

#include <functional>

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include "network/sentence_800/sentence_models.h"

class CustomText;
class ImageItem;
class QHBoxLayout;
struct PracticeResultArgs;
struct Sentence800Services;

// One finished round: its grade picture, score, wrong characters and start time, a delete icon
// (faint while the round is being deleted) and "查看详情", which opens the round's result page.
class PracticeRecordCard : public QWidget {
    Q_OBJECT
public:
    // Deletes the record once the learner confirmed.
    using DeleteAction = std::function<QCoro::Task<void>(sentence800::PracticeRecord)>;

    PracticeRecordCard(const Sentence800Services& services, sentence800::PracticeRecord record,
                       DeleteAction onDelete, bool deleting, QWidget* parent = nullptr);

    const sentence800::PracticeRecord& record() const { return record_; }
    bool isDeleting() const { return deleting_; }
    void setDeleting(bool deleting);

    // The grade picture of a score, by the grade its unrounded value reaches.
    static QString scoreImage(double score);
    // What the result page of a stored record is opened with: the record, and placeholders that
    // the page replaces with the record's own figures.
    static PracticeResultArgs resultArgs(const sentence800::PracticeRecord& record);

    // The views, for tests.
    ImageItem* gradePicture() const { return gradePicture_; }
    QString scoreText() const;
    QString incorrectText() const;
    QString timeText() const;
    ImageItem* deleteIcon() const { return deleteIcon_; }
    QWidget* deleteButton() const { return deleteButton_; }
    QWidget* detailsButton() const { return detailsButton_; }

private:
    QCoro::Task<void> _confirmDelete();
    void _openDetails();
    ImageItem* buildDeleteIcon() const;

    const Sentence800Services& services_;
    sentence800::PracticeRecord record_;
    DeleteAction onDelete_;
    bool deleting_;
    ImageItem* gradePicture_;
    CustomText* score_;
    CustomText* incorrect_;
    CustomText* time_;
    QHBoxLayout* deleteHolder_;
    ImageItem* deleteIcon_;
    QWidget* deleteButton_;
    QWidget* detailsButton_;
};
