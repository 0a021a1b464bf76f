/*
 * Finds the stored paper behind a record's attempt and opens the matching result page. The
 * attempts are checked in a fixed order and the first one present decides: if its paper is
 * missing, the toast is shown and the others are not tried. The two lookup helpers turn an
 * exception from the database into an empty result, so openRecordResult has one case for both.
 */
#include "new/pages/mine/record/record_result_opener.h"

#include <exception>
#include <memory>

#include "database/ai_paper_dao.h"
#include "database/train_ai_paper_dao.h"
#include "entity/ai_paper.h"
#include "entity/test_subject.h"
#include "entity/train_ai_paper.h"
#include "framework/get_extension.h"
#include "framework/vodu_vodez.h"
#include "new/base/page_builders/basic_train_result_page_builder.h"
#include "new/base/page_builders/normal_exam_result_page_builder.h"
#include "page/exam/machine_exam/machine_result/machine_result_page_builder.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"

namespace {

// A database failure reads as a paper that is not there.
std::optional<AiPaper> recordStoredPaper(AppDatabase& database, const QString& id) {
    try {
        // The lookup returns a list; the first paper is moved out of it and the others are
        // dropped.
        std::vector<AiPaper> papers = AiPaperDao(database).getAiPaperById(id);
        if (!papers.empty()) {
            return std::move(papers.front());
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("getAiPaperById error: ") + QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

// Handles failures as recordStoredPaper does, but reads the training papers, which have their own
// type and table access.
std::optional<TrainAiPaper> recordStoredTraining(AppDatabase& database, const QString& id) {
    try {
        std::vector<TrainAiPaper> papers = TrainAiPaperDao(database).getTrainAiPaperById(id);
        if (!papers.empty()) {
            return std::move(papers.front());
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("getTrainAiPaperById error: ") + QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

void recordResultMissing() {
    toastUtils().show(QStringLiteral("暂无数据"));
}

}  // namespace

void openRecordResult(AppDatabase& database, const std::optional<DetailRecordsDataScore>& bcscore,
                      const std::optional<DetailRecordsDataScore>& wordsScore,
                      const std::optional<DetailRecordsDataScore>& score,
                      const PropositionResultArguments& propositionArguments) {
    // Base course comes first: a record that also has a word-training attempt opens the
    // base-course paper.
    if (bcscore) {
        std::optional<AiPaper> paper = recordStoredPaper(database, bcscore->id);
        if (!paper) {
            recordResultMissing();
            return;
        }
        // The callback must see the paper before it is moved into the arguments further down. If
        // it returns a map, the named route is opened and the normal-exam page is skipped.
        if (std::optional<QVariantMap> arguments = propositionArguments(*paper)) {
            GetExtension::toNamedAuto(kPropositionSpeakingResultRoute, *arguments);
            return;
        }
        NormalExamResultPageArgs args;
        args.aiPaper = std::make_shared<AiPaper>(std::move(*paper));
        // The page gets a default-made subject, since the record supplies only the paper.
        args.testSubject = std::make_shared<TestSubject>();
        args.byTask = true;
        ones().to(NormalExamResultPageBuilder::pageOf(std::move(args),
                                                      QStringLiteral("NormalExamResultPage")));
        return;
    }
    if (wordsScore) {
        // Training papers are looked up by the attempt's wid, while the other two kinds use its
        // id.
        std::optional<TrainAiPaper> training = recordStoredTraining(database, wordsScore->wid);
        if (!training) {
            recordResultMissing();
            return;
        }
        ones().to(BasicTrainResultPageBuilder::pageOf({std::move(*training), std::nullopt},
                                                      QStringLiteral("BasicTrainResultPage")));
        return;
    }
    // Reached only when the other two attempts are absent. If this one is absent as well, the
    // function ends without a page or a toast.
    if (score) {
        std::optional<AiPaper> paper = recordStoredPaper(database, score->id);
        if (!paper) {
            recordResultMissing();
            return;
        }
        ones().to(MachineResultPageBuilder::pageOf({std::move(*paper)},
                                                   QStringLiteral("MachineResultPage")));
    }
}
