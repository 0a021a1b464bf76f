#pragma once

#include <cstdint>
#include <memory>

#include <QMap>
#include <QString>

#include "entity/train_ai_paper.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_record_list.h"

class AppDatabase;
struct NormalExamServices;

// The supervised-study task whose training papers are listed.
struct PropositionSpeakingRecord2State {
    int64_t taskId = 0;
    const QMap<QString, QString> examLevelBadge = propositionSpeakingRecordBadges();
    // Paper id: the record has a teacher comment; the comment is unread.
    QMap<QString, bool> show;
    QMap<QString, bool> showNew;
};

// The training papers of a task's records, every score of a record a row of its own; a row
// opens the training result in place of the list or deletes the paper.
class PropositionSpeakingRecord2Logic
    : public PropositionSpeakingRecordListLogic<TrainAiPaper, PropositionSpeakingRecord2State> {
public:
    using State = PropositionSpeakingRecord2State;

    PropositionSpeakingRecord2Logic(const NormalExamServices& services,
                                    std::shared_ptr<State> state,
                                    QVHttpManager& http = HttpManager::instance());

    // Reads the unread mark off the row, then replaces the list by the training result; a
    // paper this run has not stored opens nothing.
    void toResult(const Entry& record);
    // Deletes the stored training paper and its row with the toast "删除成功"; a paper still
    // stored afterwards keeps its row.
    void deleteRecord(const TrainAiPaper& paper);

protected:
    void onArguments(const QVariant& arguments) override;
    std::vector<const DetailRecordsDataScore*> listedScores(
        const DetailRecordsData& record) const override;
    std::optional<TrainAiPaper> storedPaper(const QString& id) const override;
    TrainAiPaper replyPaper(const DetailRecordsData& record,
                            const DetailRecordsDataScore& score) const override;
    int64_t requestType() const override { return 2; }

private:
    AppDatabase& database_;
};
