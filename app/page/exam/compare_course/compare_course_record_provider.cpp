/*
 * Feeds the record page from two sources: recording files in a local folder named after the
 * course, and papers in the database selected by course id. Both loaders empty their list before
 * filling it and publish through setState, and deleting a paper ends in a reload from the
 * database. A refresh counter in the state rises with each successful load, so listeners can tell
 * a reload from an unchanged state.
 */
#include "page/exam/compare_course/compare_course_record_provider.h"

#include <exception>

#include "constant/exam_grade_images.h"
#include "database/ai_paper_dao.h"
#include "new/pages/exam/course/courses_provider_services.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/path_guard.h"

const Provider<CompareCourseRecordProvider> compareCourseRecordProvider{[](ProviderContainer&) {
    return std::make_unique<CompareCourseRecordProvider>(providedCoursesServices());
}};

CompareCourseRecordModel::CompareCourseRecordModel() : gradeImages(examGradeImageTable()) {}

CompareCourseRecordModel CompareCourseRecordModel::copyWith(
    std::optional<bool> dataLoaded, std::optional<DesktopLoadStatus> loadStatus,
    std::optional<int64_t> triggerRefresh) const {
    // Starts from a full copy, so fields without a parameter carry over.
    CompareCourseRecordModel next = *this;
    next.dataLoaded = dataLoaded.value_or(this->dataLoaded);
    next.loadStatus = loadStatus.value_or(this->loadStatus);
    next.triggerRefresh = triggerRefresh.value_or(this->triggerRefresh);
    return next;
}

CompareCourseRecordProvider::CompareCourseRecordProvider(const CoursesServices& services)
    : StateNotifier(CompareCourseRecordModel{}), services_(services) {}

void CompareCourseRecordProvider::getRecordList(const QString& courseName) {
    courseName_ = courseName;
    QFileInfoList& files = *mutableState().localFiles;
    files.clear();
    // An empty name would list the local folder itself.
    if (PathGuard::isSafeComponent(courseName)) {
        files = FileUtils::queryLocalDir(courseName);
    }
    // An unsafe name also ends here: the list is empty, yet the data counts as loaded.
    setState(state().copyWith(true));
}

QCoro::Task<void> CompareCourseRecordProvider::getLocalRecordList(int64_t courseId) {
    // Emptied before the loading state goes out, so listeners do not see the previous course's
    // papers, and a failed query leaves the list empty.
    mutableState().records.clear();
    setState(state().copyWith(std::nullopt, DesktopLoadStatus::loading));
    try {
        std::vector<AiPaper> papers = AiPaperDao(services_.database).getCompareAiPaper(courseId);
        std::vector<AiPaper>& records = mutableState().records;
        records.insert(records.end(), papers.begin(), papers.end());
        setState(state().copyWith(true, DesktopLoadStatus::success, state().triggerRefresh + 1));
    } catch (const std::exception& error) {
        clog(QStringLiteral("getLocalRecordList error: ") + QString::fromUtf8(error.what()));
        // dataLoaded and triggerRefresh keep their values; only the status reports the failure.
        setState(state().copyWith(std::nullopt, DesktopLoadStatus::error));
    }
    // Nothing is awaited here, so this statement is what makes the function a coroutine; the query
    // itself runs without suspending.
    co_return;
}

QCoro::Task<void> CompareCourseRecordProvider::deleteCompareExamRecord(QString paperId,
                                                                       int64_t courseId) {
    try {
        AiPaperDao(services_.database).deleteAiPaperByPaperId(paperId);
    } catch (const std::exception&) {
        // Logged by the paper table; the reload still lists the paper.
    }
    co_await getLocalRecordList(courseId);
    // Counts once more on top of the reload: from 4, a successful reload gives 5 and this 6, while
    // after a failed reload this gives 5, so the counter rises either way.
    setState(state().copyWith(std::nullopt, std::nullopt, state().triggerRefresh + 1));
}

// Changes the state in place without publishing; loadStatus, triggerRefresh and the local files
// are left as they are.
void CompareCourseRecordProvider::clear() {
    CompareCourseRecordModel& current = mutableState();
    current.testSubjects->clear();
    current.records.clear();
    current.dataLoaded = false;
}
