/*
 * Supplies what the shared record list needs for a task's training papers, and carries out a row's
 * tap and deletion. For each server record the base asks listedScores() for the scores, then
 * storedPaper() for each one, and falls back to replyPaper() when nothing is stored. Tap and
 * deletion both clear the unread mark before anything else.
 */
#include "new/pages/exam/proposition_speaking/proposition_speaking_record2_logic.h"

#include <utility>

#include <QVariantMap>

#include "database/train_ai_paper_dao.h"
#include "framework/vodu_vodez.h"
#include "new/base/page_builders/basic_train_result_page_builder.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/toast_utils.h"

PropositionSpeakingRecord2Logic::PropositionSpeakingRecord2Logic(const NormalExamServices& services,
                                                                 std::shared_ptr<State> state,
                                                                 QVHttpManager& http)
    : PropositionSpeakingRecordListLogic(services.tasks, std::move(state), http),
      database_(services.database) {}

void PropositionSpeakingRecord2Logic::onArguments(const QVariant& arguments) {
    // A missing or non-numeric taskId becomes 0, for which the base's onRequest() shows an empty
    // list without asking the server.
    state().taskId = arguments.toMap().value(QStringLiteral("taskId")).toLongLong();
}

std::vector<const DetailRecordsDataScore*> PropositionSpeakingRecord2Logic::listedScores(
    const DetailRecordsData& record) const {
    std::vector<const DetailRecordsDataScore*> scores;
    // The pointers lead into `record`, so they are valid only while it lives. Absent scores are
    // skipped: a record with `score` and `wordsScore` gives two rows, in that order.
    for (const std::optional<DetailRecordsDataScore>* score :
         {&record.score, &record.bcscore, &record.wordsScore}) {
        if (*score) {
            scores.push_back(&**score);
        }
    }
    return scores;
}

std::optional<TrainAiPaper> PropositionSpeakingRecord2Logic::storedPaper(const QString& id) const {
    std::vector<TrainAiPaper> papers = TrainAiPaperDao(database_).getTrainAiPaperById(id);
    if (papers.empty()) {
        return std::nullopt;
    }
    return std::move(papers.front());
}

TrainAiPaper PropositionSpeakingRecord2Logic::replyPaper(
    const DetailRecordsData& record, const DetailRecordsDataScore& score) const {
    TrainAiPaper::Args args;
    args.id = score.id;
    // Only the id, time and score are filled in, which is what the row needs to show.
    args.timeStamp = propositionSpeakingReplyTime(record, score);
    TrainAiPaper paper(args);
    paper.score = score.score;
    return paper;
}

void PropositionSpeakingRecord2Logic::toResult(const Entry& record) {
    readComment(record.paper.id);
    if (!record.stored) {
        return;
    }
    BasicTrainResultPageArgs args;
    args.trainAiPaper = record.paper;
    ones().replace(BasicTrainResultPageBuilder::pageOf(std::move(args),
                                                       QStringLiteral("BasicTrainResultPage")));
}

void PropositionSpeakingRecord2Logic::deleteRecord(const TrainAiPaper& paper) {
    readComment(paper.id);
    TrainAiPaperDao papers(database_);
    // The deletion only logs its failure: a paper that is still there was not deleted.
    papers.deleteTrainAiPaper(paper.id);
    // A row listed from the reply has no stored paper, so it passes this check and is removed as
    // well.
    if (!papers.getTrainAiPaperById(paper.id).empty()) {
        return;
    }
    removeRow(paper.id);
    toastUtils().show(QStringLiteral("删除成功"));
}
