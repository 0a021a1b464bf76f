#pragma once

#include <functional>
#include <optional>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "database/train_types.h"
#include "new/base/page_builders/score_card_item_options.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"

class Clock;

// What the record cards share.
namespace record_card {

struct Buttons {
    QWidget* deleteButton = nullptr;  // none without a delete action
    QWidget* detailsButton = nullptr;
};

// Lays a record card out in `owner`: the white bordered card with the badge, `firstLine` over
// the date, the delete button and the "查看详情" pill.
Buttons build(QWidget* owner, const QString& badgePath, QWidget* firstLine, const QString& dateLine,
              std::function<void()> onDelete, std::function<void()> onDetails);
// Whether the details of a record made at `stamp` (seconds or milliseconds) are no longer kept,
// by the cards' clock.
bool detailsExpired(int64_t stamp);

}  // namespace record_card

// What the record cards ask of the personal centre, which keeps the basic-test records; the
// composition root installs it. Until it does, a basic-test record is not deleted.
struct ScoreCardCalls {
    // True only when the service confirmed the delete.
    std::function<QCoro::Task<bool>(QString id)> deleteBasicTestRecord =
        [](QString) -> QCoro::Task<bool> { co_return false; };
};

// The calls of the installed context.
ScoreCardCalls& scoreCardCalls();

// One record card of a grid of past tests: grade badge, grade and score, an optional teacher
// comment tag, the date, a delete button and "查看详情". Details of a record older than 60 days
// are no longer kept, so the card shows the no-details dialog for it instead.
class ScoreCardItem : public QWidget {
    Q_OBJECT
public:
    using Options = ScoreCardItemOptions;

    static constexpr int kDetailDays = 60;

    // A card without a type is a mock-exam card.
    ScoreCardItem(int index, ResultRecord record, std::optional<TestResultType> type,
                  Options options = {}, QWidget* parent = nullptr);

    int index() const { return index_; }
    TestResultType type() const { return type_; }
    const ResultRecord& record() const { return record_; }

    // The picture, the first line and the date as shown.
    QString badgePath() const { return badgePath_; }
    QString scoreLine() const { return scoreLine_; }
    QString dateLine() const { return dateLine_; }
    // Absent when not shown.
    QWidget* commentTag() const { return commentTag_; }
    QWidget* commentDot() const { return commentDot_; }
    QWidget* waitingNotice() const { return waitingNotice_; }
    QWidget* deleteButton() const { return deleteButton_; }
    QWidget* detailsButton() const { return detailsButton_; }

    // What "查看详情" and the delete button run.
    void openDetails();
    void showDeleteDialog();

    // The clock of the 60-day rule; the machine's when null.
    static void setClock(const Clock* clock);

private:
    QWidget* buildFirstLine();
    void confirmDelete();

    int index_;
    ResultRecord record_;
    TestResultType type_;
    Options options_;
    MachineExamResultRecordProvider& store_;
    QString badgePath_;
    QString scoreLine_;
    QString dateLine_;
    QPointer<QWidget> commentTag_;
    QPointer<QWidget> commentDot_;
    QPointer<QWidget> waitingNotice_;
    QPointer<QWidget> deleteButton_;
    QPointer<QWidget> detailsButton_;
};
