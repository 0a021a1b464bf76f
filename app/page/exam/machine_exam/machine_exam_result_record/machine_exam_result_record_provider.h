#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include "database/train_types.h"
#include "entity/dye_word_pin.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "new/model/machine_exam_result_record_model.h"

struct MockExamServices;

// One record of the lists: a mock exam or normal-exam test, or a training.
using ResultRecord = std::variant<AiPaper, TrainAiPaper>;

// The learner's record store: the mock exams and trainings from the maker's service and the
// local database, their marks downloaded into the database, and the training statistics.
class MachineExamResultRecordProvider : public StateNotifier<MachineExamResultRecordModel> {
public:
    explicit MachineExamResultRecordProvider(const MockExamServices& services);

    // The mock exams of the last `days` days merged into the list by id, newest first, and
    // stored; then the marks of the recent ones are fetched in the background.
    QCoro::Task<void> getMachineListOnline(int days = 60);
    // Downloads, one exam at a time, the marks of the listed exams of the last 61 days that
    // have none stored. Walks a copy of the list, so a `clear` meanwhile changes nothing.
    QCoro::Task<void> updateDyeWordPinTableWithMachinePapers();
    // Both training lists and the statistics, each request limited to 12 s.
    QCoro::Task<void> getTrainListOnline();
    // Fetches every training's word file at once and stores its marks.
    void updateDyeWordPinTableWithTrainPapers(TrainType type, std::vector<TrainAiPaper> papers);
    // Throws std::runtime_error for a missing or mistyped training value.
    void updataTrainData(const nlohmann::ordered_json& basicPage,
                         const nlohmann::ordered_json& intensivePage,
                         const nlohmann::ordered_json& scoreTotal);
    // The statistics alone; a failed request or statistics step throws.
    QCoro::Task<void> getTrainData();

    // The local lists and the counts; a failed read is logged and published as the mock-exam
    // list's error.
    void getRecordList();
    void getBasicTrainRecordList();
    void getCountData();
    void getWrongWordCount();
    // Empties the exam list and forgets the statistics in place, telling nobody.
    void clear();

    // ---- actions on one record ----

    // A mock exam leaves the list once the service confirmed its deletion (a refusal is shown
    // as a toast); a training leaves its list at once and comes back, with a toast, when the
    // service refused or failed to delete it; a normal-exam test is removed from the database
    // only.
    QCoro::Task<void> deleteRecord(TestResultType type, QString id,
                                   std::function<void()> onDeleteSuccess = {});
    // Pushes the result page of the record's kind on the current tab.
    static void directToDetailPage(TestResultType type, const ResultRecord& record);
    QString getActionButtonTitle(TestResultType type) const;
    // The list's action button. With mock exams listed nothing happens and the title comes back.
    std::optional<QString> onCallActionButton(TestResultType type);

    // Test seam: the clock of the 61-day cut-off (ms since the epoch).
    void setClock(std::function<int64_t()> nowMs);

private:
    struct TrainPages {
        nlohmann::ordered_json basic;
        nlohmann::ordered_json intensive;
        nlohmann::ordered_json scoreTotal;
    };
    static QCoro::Task<TrainPages> fetchTrainPages(bool limited);
    QCoro::Task<void> deleteMachineRecord(QString id, std::function<void()> onDeleteSuccess);
    QCoro::Task<void> deleteTrainRecord(QString id, std::function<void()> onDeleteSuccess);
    QCoro::Task<void> storeMachinePaperMarks(std::vector<AiPaper> papers, int64_t cutOffMs);

    const MockExamServices& services_;
    std::function<int64_t()> nowMs_;
};

extern const Provider<MachineExamResultRecordProvider> machineExamResultRecordProvider;
