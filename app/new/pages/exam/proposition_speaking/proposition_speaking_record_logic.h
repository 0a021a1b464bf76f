#pragma once

#include <cstdint>
#include <memory>

#include <QMap>
#include <QString>

#include "entity/ai_paper.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_record_list.h"

class AppDatabase;
struct NormalExamServices;

// What the record list is opened for: a topic's local papers (`contentId`) or a
// supervised-study task's records (`taskId`), and what the result page is given.
struct PropositionSpeakingRecordState {
    QString contentId;
    QString parentTaskId;
    int64_t taskId = 0;
    int64_t subType = 0;
    int64_t type = 0;
    const QMap<QString, QString> examLevelBadge = propositionSpeakingRecordBadges();
    // Paper id: the record has a teacher comment; the comment is unread.
    QMap<QString, bool> show;
    QMap<QString, bool> showNew;
};

// The proposition-speaking papers of a topic, newest first, or those of a task's records; a
// row opens the paper's result or deletes the paper.
class PropositionSpeakingRecordLogic
    : public PropositionSpeakingRecordListLogic<AiPaper, PropositionSpeakingRecordState> {
public:
    using State = PropositionSpeakingRecordState;

    static constexpr int64_t kPropositionSubType = 44;

    PropositionSpeakingRecordLogic(const NormalExamServices& services, std::shared_ptr<State> state,
                                   QVHttpManager& http = HttpManager::instance());

    // Reads the unread mark off the row, then opens the paper's result; a paper this run has
    // not stored opens nothing.
    void toResult(const Entry& record);
    // Deletes the stored paper and its row with the toast "删除成功"; a failed deletion keeps
    // the row.
    void deleteRecord(const AiPaper& paper);

protected:
    void onArguments(const QVariant& arguments) override;
    QCoro::Task<void> onRequest() override;
    std::vector<const DetailRecordsDataScore*> listedScores(
        const DetailRecordsData& record) const override;
    std::optional<AiPaper> storedPaper(const QString& id) const override;
    AiPaper replyPaper(const DetailRecordsData& record,
                       const DetailRecordsDataScore& score) const override;
    int64_t requestType() const override;

private:
    void fillFromContent();
    AppDatabase& database_;
};
