#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "database/train_types.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/slidable/slidable.h"
#include "lib_base/slidable/slidable_controller.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"

class QVBoxLayout;
class TaskSet;

// One tab of the record page: the statistics of a kind of record, its records newest first as
// cards that slide aside to a delete action, the retention note, the empty view and the action
// button. On the mock-exam tab a guide shows once per installation how a record is deleted.
class MachineExamRecord : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDetailDays = 60;

    MachineExamRecord(TestResultType type, TaskSet& tasks, QWidget* parent = nullptr);
    ~MachineExamRecord() override;

    TestResultType type() const { return type_; }
    bool isDeleteDialogShowed() const { return isDeleteDialogShowed_; }

    // The parts as last built; the empty view, the note and the button only while shown.
    QWidget* header() const { return header_; }
    KXScrollView* scroller() const { return scroller_; }
    QWidget* emptyView() const { return emptyView_; }
    QWidget* note() const { return note_; }
    QWidget* actionButton() const { return actionButton_; }
    QWidget* bottomSpacer() const { return bottomSpacer_; }
    const QList<QPointer<Slidable>>& cards() const { return cards_; }

    // A record's card; the copy in the delete guide is bound to the guide's slide controller and
    // ignores taps.
    QWidget* recordItem(const ResultRecord& record, int index, bool isGuideItem = false);
    void showDeleteConfirmDialog(TestResultType type, const QString& id);
    void showNoDetailsDialog();
    void checkShowDeleteGuide(const AiPaper& first);

private:
    std::vector<ResultRecord> records() const;
    void rebuild();
    QWidget* buildList(const std::vector<ResultRecord>& records, bool dataLoaded);
    QWidget* buildActionBar();
    QWidget* _buildShowDeleteGuide(const AiPaper& first);
    void onCardTapped(const ResultRecord& record, bool tooOld);

    TestResultType type_;
    TaskSet& tasks_;
    MachineExamResultRecordProvider& store_;
    int64_t listener_ = 0;
    std::unique_ptr<SlidableController> _slidableController;
    bool isDeleteDialogShowed_ = false;
    bool guideCheckPending_ = false;

    QVBoxLayout* layout_ = nullptr;
    QPointer<QWidget> content_;
    QPointer<QWidget> header_;
    QPointer<KXScrollView> scroller_;
    QPointer<QWidget> emptyView_;
    QPointer<QWidget> note_;
    QPointer<QWidget> actionButton_;
    QPointer<QWidget> bottomSpacer_;
    QList<QPointer<Slidable>> cards_;
    // The card in the delete guide, bound to `_slidableController`.
    QPointer<Slidable> guideRow_;
};
