/*
 * Holds the stored papers of one course content in a published model, filling it from a caller's
 * list or the paper table. Lists are edited in place through mutableState, and publish then sets a
 * changed copy of the model, which is what tells the listeners; clear alone goes without that
 * step. A delete ends in a new load of the same content from the table.
 */
#include "page/exam/normal_exam/normal_exam_record_provider.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "database/ai_paper_dao.h"
#include "framework/task_set.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/clog.h"
#include "utils/file_utils.h"

const Provider<NormalExam> normalExamRecordProvider{
    [](ProviderContainer&) { return std::make_unique<NormalExam>(normalExamProviderServices()); }};

NormalExamRecordModel copyWith(const NormalExamRecordModel& model,
                               const NormalExamRecordModelChanges& changes) {
    NormalExamRecordModel next;
    next.dataLoaded = changes.dataLoaded.value_or(model.dataLoaded);
    next.loadStatus = changes.loadStatus.value_or(model.loadStatus);
    // The lists have no field among the changes, so they are carried over as they stand; edits
    // made in place just before a publish reach the listeners this way.
    next.testSubjects = model.testSubjects;
    next.files = model.files;
    next.aiPapers = model.aiPapers;
    next.triggerRefresh = changes.triggerRefresh.value_or(model.triggerRefresh);
    return next;
}

void NormalExam::publish(const NormalExamRecordModelChanges& changes) {
    setState(copyWith(state(), changes));
}

QCoro::Task<void> NormalExam::getLocalRecordList(QString contentId,
                                                 std::optional<std::vector<AiPaper>> aiPapers,
                                                 std::optional<QString> courseId) {
    mutableState().aiPapers.clear();
    publish({.loadStatus = DesktopLoadStatus::loading});
    try {
        // An empty list counts as none and the table is read. A filled list without a match does
        // not fall back to the table: it ends as an empty list with the success status.
        if (aiPapers && !aiPapers->empty()) {
            std::vector<AiPaper> kept;
            for (auto paper = aiPapers->rbegin(); paper != aiPapers->rend(); ++paper) {
                if (paper->contentId == contentId && (!courseId || paper->courseId == *courseId)) {
                    kept.push_back(*paper);
                }
            }
            mutableState().aiPapers = std::move(kept);
        } else {
            std::vector<AiPaper> stored =
                AiPaperDao(services_.database).getNormalExamAiPaperByContentId(contentId);
            // The table hands its rows over newest first; turned round, they stand oldest first as
            // the model promises.
            std::reverse(stored.begin(), stored.end());
            std::vector<AiPaper>& shown = mutableState().aiPapers;
            shown.insert(shown.end(), stored.begin(), stored.end());
        }
        publish({.dataLoaded = true,
                 .loadStatus = DesktopLoadStatus::success,
                 .triggerRefresh = state().triggerRefresh + 1});
    } catch (const std::exception& error) {
        clog(QStringLiteral("getLocalRecordList error: ") + QString::fromUtf8(error.what()));
        publish({.loadStatus = DesktopLoadStatus::error});
    }
    co_return;
}

void NormalExam::getRecordList() {
    courseName_.clear();
    mutableState().files = FileUtils::queryLocalDir(courseName_);
    publish({.dataLoaded = true});
}

QCoro::Task<void> NormalExam::deleteCompareExamRecord(QString paperId, QString contentId) {
    // The row goes before the reload reads the table, so the reload no longer holds it.
    try {
        AiPaperDao(services_.database).deleteAiPaperByPaperId(paperId);
    } catch (const std::exception&) {
        // Logged by the paper table; the reload still lists the paper.
    }
    services_.tasks.start(getLocalRecordList(contentId));
    // Comes on top of the step a successful reload takes itself: from 4, the counter ends at 6, or
    // at 5 when the reload fails.
    publish({.triggerRefresh = state().triggerRefresh + 1});
    co_return;
}

void NormalExam::clear() {
    NormalExamRecordModel& current = mutableState();
    current.testSubjects.clear();
    current.aiPapers.clear();
    current.dataLoaded = false;
}

void NormalExam::increaseTriggerRefresh() {
    publish({.triggerRefresh = state().triggerRefresh + 1});
}
