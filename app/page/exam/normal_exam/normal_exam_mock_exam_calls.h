#pragma once

#include <cstdint>
#include <functional>

#include <QCoroTask>
#include <QString>

#include "database/train_types.h"
#include "entity/ai_paper.h"
#include "entity/train_ai_paper.h"
#include "framework/state_notifier.h"
#include "new/model/machine_exam_result_record_model.h"

class QWidget;

// The buttons a record card frame was laid out with.
struct RecordCardButtons {
    QWidget* deleteButton = nullptr;  // none without a delete action
    QWidget* detailsButton = nullptr;
};

// What the normal exam's screens ask of the mock exam, which keeps the learner's records and
// draws their cards; the composition root fills it.
struct NormalExamMockExamCalls {
    // The record store, as the training records and their cards show it.
    std::function<StateNotifier<MachineExamResultRecordModel>&()> records;
    // Both training lists and the statistics, from the service.
    std::function<QCoro::Task<void>()> fetchTrainingRecords;
    // The counts of the local lists.
    std::function<void()> countRecords;
    std::function<QCoro::Task<void>(TestResultType type, QString id)> deleteRecord;
    // Pushes the result page of a training run on the current tab.
    std::function<void(TestResultType type, const TrainAiPaper& run)> openTrainingRecord;
    // The record card of a normal-exam test; `onDeleteSuccess` runs once the service confirmed
    // its delete.
    std::function<QWidget*(int index, const AiPaper& record, TestResultType type,
                           std::function<void()> onDeleteSuccess)>
        testRecordCard;
    // Lays a record card out in `owner`: the white bordered card with the badge, `firstLine`
    // over the date, the delete button and the "查看详情" pill.
    std::function<RecordCardButtons(QWidget* owner, const QString& badgePath, QWidget* firstLine,
                                    const QString& dateLine, std::function<void()> onDelete,
                                    std::function<void()> onDetails)>
        recordCardFrame;
    // Whether the details of a record made at `stamp` (seconds or milliseconds) are no longer
    // kept, by the cards' clock.
    std::function<bool(int64_t stamp)> detailsExpired;
    // Starts the mock exam's score log afresh, as a test starts.
    std::function<void()> replaceScoreLogs;
};
