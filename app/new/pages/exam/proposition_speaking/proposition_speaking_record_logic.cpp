#include "new/pages/exam/proposition_speaking/proposition_speaking_record_logic.h"

#include <QVariantMap>

#include "database/ai_paper_dao.h"
#include "entity/test_subject.h"
#include "framework/get_extension.h"
#include "framework/vodu_vodez.h"
#include "new/base/page_builders/normal_exam_result_page_builder.h"
#include "new/base/page_builders/proposition_speaking_routes.h"
#include "new/model/detail_records_model.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/toast_utils.h"

PropositionSpeakingRecordLogic::PropositionSpeakingRecordLogic(const NormalExamServices& services,
                                                               std::shared_ptr<State> state,
                                                               QVHttpManager& http)
    : PropositionSpeakingRecordListLogic(services.tasks, std::move(state), http),
      database_(services.database) {}

// A value that is no map becomes an empty map, and missing keys read as an empty string or 0.
// Without a `contentId` the request therefore takes the task path.
void PropositionSpeakingRecordLogic::onArguments(const QVariant& arguments) {
    const QVariantMap given = arguments.toMap();
    State& shown = state();
    shown.contentId = given.value(QStringLiteral("contentId")).toString();
    shown.taskId = given.value(QStringLiteral("taskId")).toLongLong();
    shown.parentTaskId = given.value(QStringLiteral("parentTaskId")).toString();
    shown.subType = given.value(QStringLiteral("subType")).toLongLong();
    shown.type = given.value(QStringLiteral("type")).toLongLong();
}

QCoro::Task<void> PropositionSpeakingRecordLogic::onRequest() {
    if (!state().contentId.isEmpty()) {
        fillFromContent();
        co_return;
    }
    co_await PropositionSpeakingRecordListLogic::onRequest();
}

void PropositionSpeakingRecordLogic::fillFromContent() {
    fillWith([this] {
        std::vector<Entry> entries;
        for (AiPaper& paper :
             AiPaperDao(database_).getNormalExamAiPaperByContentId(state().contentId)) {
            entries.push_back({std::move(paper), true});
        }
        return entries;
    });
}

// Yields at most one score, the first one present in the order `score`, `bcscore`, `wordsScore`.
// The pointer leads into `record`, so it must not be kept longer than the record itself.
std::vector<const DetailRecordsDataScore*> PropositionSpeakingRecordLogic::listedScores(
    const DetailRecordsData& record) const {
    for (const std::optional<DetailRecordsDataScore>* score :
         {&record.score, &record.bcscore, &record.wordsScore}) {
        if (*score) {
            return {&**score};
        }
    }
    return {};
}

std::optional<AiPaper> PropositionSpeakingRecordLogic::storedPaper(const QString& id) const {
    std::vector<AiPaper> papers = AiPaperDao(database_).getAiPaperById(id);
    if (papers.empty()) {
        return std::nullopt;
    }
    return std::move(papers.front());
}

// Sets just the id, score and time; the remaining fields keep their defaults. Such a paper has no
// content to show on a result page, which is why toResult() stops at entries not marked `stored`.
AiPaper PropositionSpeakingRecordLogic::replyPaper(const DetailRecordsData& record,
                                                   const DetailRecordsDataScore& score) const {
    AiPaper paper;
    paper.id = score.id;
    paper.score = score.score;
    paper.timeStamp = propositionSpeakingReplyTime(record, score);
    return paper;
}

int64_t PropositionSpeakingRecordLogic::requestType() const {
    return DetailRecordsModel::requestType(state().type);
}

void PropositionSpeakingRecordLogic::toResult(const Entry& record) {
    readComment(record.paper.id);
    if (!record.stored) {
        return;
    }
    const State& shown = state();
    // The result page reads these values by exact type. The cast to qlonglong matters because
    // int64_t is `long` on some platforms, and its psrWholeArgument() does not list that type, so
    // the id would read as 0.
    QVariantMap arguments{
        {QStringLiteral("aiPaper"), QVariant::fromValue(record.paper)},
        {QStringLiteral("taskId"), QVariant::fromValue<qlonglong>(shown.taskId)},
        {QStringLiteral("parentTaskId"), shown.parentTaskId},
    };
    if (!shown.contentId.isEmpty()) {
        GetExtension::toNamedAuto(PropositionSpeakingRoutes::kResult, arguments);
    }
    // `byTask` is added just for this route; the topic route above leaves it out and the result
    // page then reads false.
    if (shown.subType == kPropositionSubType) {
        arguments.insert(QStringLiteral("byTask"), true);
        GetExtension::toNamedAuto(PropositionSpeakingRoutes::kResult, arguments);
    }
    if (shown.subType >= 41 && shown.subType <= 43) {
        NormalExamResultPageArgs args;
        args.aiPaper = std::make_shared<AiPaper>(record.paper);
        args.testSubject = std::make_shared<TestSubject>();
        args.byTask = true;
        ones().to(NormalExamResultPageBuilder::pageOf(std::move(args),
                                                      QStringLiteral("NormalExamResultPage")));
    }
}

// The unread mark is cleared before the deletion is tried, so it stays cleared even when the
// database throws and the method returns early.
void PropositionSpeakingRecordLogic::deleteRecord(const AiPaper& paper) {
    readComment(paper.id);
    try {
        AiPaperDao(database_).deleteAiPaperByPaperId(paper.id);
    } catch (const std::exception& error) {
        clog(QStringLiteral("deleteAiPaperByPaperId failed: ") + QString::fromUtf8(error.what()));
        return;
    }
    removeRow(paper.id);
    toastUtils().show(QStringLiteral("删除成功"));
}
