/*
 * Loads the attempts of one task detail and opens the result of the row that is clicked. The
 * route's arguments must be stored before a request is built, because onData reads them from the
 * shared state. onResult then gives each record its score and item before the rows join the list,
 * and getImagePath and the page rely on that score. toResult updates the unread count and leaves
 * the choice of result page to openRecordResult.
 */
#include "new/pages/mine/record/record_content_logic.h"

#include <algorithm>

#include <QVariantMap>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "new/pages/mine/record/record_result_opener.h"
#include "page/windows/shell_services.h"
#include "utils/score_result/score_utils.h"

namespace {

const QString kRecordNoGradeBadge = QStringLiteral("machine_exam/result/badge_text_no");

// The attempt a record stands for: of machine exam, word training and base course, the last one
// present gives the row's score and item.
void recordTakeAttempts(DetailRecordsData& record) {
    for (const std::optional<DetailRecordsDataScore>* attempt :
         {&record.score, &record.wordsScore, &record.bcscore}) {
        if (*attempt) {
            record.baseScore = (*attempt)->score;
            record.itemId = (*attempt)->id;
        }
    }
}

}  // namespace

QMap<QString, QString> recordExamLevelBadges() {
    return {
        {QStringLiteral("一级甲等"), QStringLiteral("machine_exam/result/examgrade_img_1jia")},
        {QStringLiteral("一级乙等"), QStringLiteral("machine_exam/result/examgrade_img_1yi")},
        {QStringLiteral("二级甲等"), QStringLiteral("machine_exam/result/examgrade_img_2jia")},
        {QStringLiteral("二级乙等"), QStringLiteral("machine_exam/result/examgrade_img_2yi")},
        {QStringLiteral("三级甲等"), QStringLiteral("machine_exam/result/examgrade_img_3jia")},
        {QStringLiteral("三级乙等"), QStringLiteral("machine_exam/result/examgrade_img_3yi")},
        // No grade is no grade: not the badge of the lowest one.
        {QStringLiteral("不入级"), kRecordNoGradeBadge},
    };
}

RecordContentLogic::RecordContentLogic(const ShellServices& services,
                                       std::shared_ptr<RecordContentState> state,
                                       QVHttpManager& http)
    : BaseRefreshLoadController(services.tasks, http),
      database_(services.database),
      state_(std::move(state)) {}

// A rating without an entry in the map falls back to the no-grade badge, so a row always has an
// asset name.
QString RecordContentLogic::getImagePath(const DetailRecordsData& record) const {
    return state_->examLevelBadge.value(ScoreUtils::getRatingByScore(record.baseScore),
                                        kRecordNoGradeBadge);
}

void RecordContentLogic::toResult(std::size_t index) {
    // A click may carry an index the list no longer has; it is ignored.
    if (index >= dataList().size()) {
        return;
    }
    DetailRecordsData& record = itemAt(index);
    if (record.comment) {
        // Two unread become one, and zero stays zero. The template argument is named because the
        // literal 0 is an int and the two types must agree.
        record.comment->newComment = std::max<int64_t>(0, record.comment->newComment - 1);
        emit updated();
    }
    // The opener works on a copy and does not depend on the row staying in place while a page
    // opens. The callback below refers to this copy, which is valid because openRecordResult calls
    // it before returning.
    const DetailRecordsData opened = record;
    const int64_t subType = state_->subType;
    openRecordResult(database_, opened.bcscore, opened.wordsScore, opened.score,
                     [&opened, subType](const AiPaper& paper) -> std::optional<QVariantMap> {
                         // Other sub-kinds give no arguments, which sends the paper to the
                         // normal-exam result page.
                         if (subType != kPropositionSubType) {
                             return std::nullopt;
                         }
                         return QVariantMap{
                             {QStringLiteral("aiPaper"), QVariant::fromValue(paper)},
                             {QStringLiteral("taskId"),
                              QVariant::fromValue<qlonglong>(opened.studentTaskDetailId)},
                             {QStringLiteral("byTask"), true},
                             {QStringLiteral("parentTaskId"), opened.taskId},
                         };
                     });
}

void RecordContentLogic::onData(DataBuild& data) {
    data.put(QStringLiteral("studentTaskDetailId"), state_->taskId);
    data.put(QStringLiteral("type"), DetailRecordsModel::requestType(state_->type));
}

// The result is const, so the records are copied before they are filled in and turned round. A
// reply of A, B, C is handed on as C, B, A; the reversal covers this reply only, not the rows of
// earlier ones.
void RecordContentLogic::onResult(const DetailRecordsModel& result) {
    std::vector<DetailRecordsData> records = result.data;
    for (DetailRecordsData& record : records) {
        recordTakeAttempts(record);
    }
    std::reverse(records.begin(), records.end());
    addData(std::move(records));
}

// A missing key, or an argument that is not a map, reads as 0 and raises no error.
void RecordContentLogic::onArguments(const QVariant& arguments) {
    const QVariantMap given = arguments.toMap();
    state_->type = given.value(QStringLiteral("type")).toLongLong();
    state_->taskId = given.value(QStringLiteral("taskId")).toLongLong();
    state_->subType = given.value(QStringLiteral("subType")).toLongLong();
}
