#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QFileInfo>
#include <QList>
#include <QString>

#include "constant/exam_grade_images.h"
#include "entity/ai_paper.h"
#include "entity/test_subject.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "new/enums/desktop_load_status.h"

struct NormalExamServices;

// The learner's stored papers of one course content, with the files of the local data folder.
struct NormalExamRecordModel {
    // A paper load or a file listing has finished.
    bool dataLoaded = false;
    DesktopLoadStatus loadStatus = DesktopLoadStatus::loading;
    std::map<QString, QString> gradeImages = examGradeImageTable();
    std::vector<TestSubject> testSubjects;
    QFileInfoList files;
    // Oldest first when read from the paper table; the lists show them the other way round.
    std::vector<AiPaper> aiPapers;
    // Increased by whoever changed the stored records, so the lists load again.
    int64_t triggerRefresh = 0;
};

// The fields a copy may change; a field left empty keeps its value.
struct NormalExamRecordModelChanges {
    std::optional<bool> dataLoaded = std::nullopt;
    std::optional<DesktopLoadStatus> loadStatus = std::nullopt;
    std::optional<int64_t> triggerRefresh = std::nullopt;
};

// A copy with the changes and a fresh badge table.
NormalExamRecordModel copyWith(const NormalExamRecordModel& model,
                               const NormalExamRecordModelChanges& changes);

// The normal-exam record provider's notifier: loads a content's papers, lists the local data
// folder and deletes a paper.
class NormalExam : public StateNotifier<NormalExamRecordModel> {
public:
    explicit NormalExam(const NormalExamServices& services)
        : StateNotifier(NormalExamRecordModel{}), services_(services) {}

    // The sub-folder of the local data folder whose files are listed.
    const QString& courseName() const { return courseName_; }

    // The content's papers: of `aiPapers` when it holds any (of `courseId` too when given), last
    // first; else of the paper table, oldest first. The list is emptied first, so a failed load
    // shows none and ends in the error status.
    QCoro::Task<void> getLocalRecordList(
        QString contentId, std::optional<std::vector<AiPaper>> aiPapers = std::nullopt,
        std::optional<QString> courseId = std::nullopt);
    // The plain files of the local data folder; none when it is missing or unreadable.
    void getRecordList();
    // Deletes the paper's row (its marks and recordings stay) and loads the content again; a
    // failed delete leaves the paper in the reloaded list.
    QCoro::Task<void> deleteCompareExamRecord(QString paperId, QString contentId);

    // Empties the record lists and marks them not loaded, in place, telling nobody.
    void clear();
    void increaseTriggerRefresh();

private:
    void publish(const NormalExamRecordModelChanges& changes);

    const NormalExamServices& services_;
    QString courseName_;
};

extern const Provider<NormalExam> normalExamRecordProvider;
