#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "base/desktop_base_page_state_fit.h"
#include "database/train_types.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"

#include "widget/custom_gridview/custom_grid_view.h"
class NormalExam;
class QVBoxLayout;

// One record of a sub-item, read for its card: the attempt and the teacher's comment on it.
struct TaskRecordEntry {
    ResultRecord record;
    TestResultType type;
    std::optional<nlohmann::ordered_json> comment;

    // Record type 1 reads "score" as a mock exam, 2 "wordsScore" as a training run, 3
    // "bcscore" as a normal-exam test; a record without its map, or that cannot be read, is
    // left out. Any other type reads nothing.
    static std::vector<TaskRecordEntry> read(const std::vector<nlohmann::ordered_json>& records,
                                             int recordType);
};

// The "训练记录" card of a sub-item's records with their comments, newest (last) first.
class TaskRecordPageState : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    TaskRecordPageState(std::vector<nlohmann::ordered_json> records, int recordType,
                        QWidget* parent = nullptr);
    ~TaskRecordPageState() override;

    const std::vector<TaskRecordEntry>& entries() const { return entries_; }
    // The records have been read, after the first frame.
    bool isRead() const { return read_; }
    CustomGridView* grid() const { return grid_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;

private:
    void rebuild();

    std::vector<nlohmann::ordered_json> records_;
    int recordType_;
    std::vector<TaskRecordEntry> entries_;
    bool read_ = false;
    NormalExam& normalExam_;
    int64_t normalExamListener_ = 0;
    QPointer<QVBoxLayout> host_;
    QPointer<QWidget> card_;
    QPointer<CustomGridView> grid_;
};

// The page of a sub-item's records, opened from its "查看点评" when it has several comments;
// leaving it clears the normal-exam record notifier.
class TaskRecordPage : public QWidget {
    Q_OBJECT
public:
    TaskRecordPage(std::vector<nlohmann::ordered_json> records, int recordType,
                   QWidget* parent = nullptr);
    ~TaskRecordPage() override;

    TaskRecordPageState* state() const { return state_; }

private:
    TaskRecordPageState* state_;
};
