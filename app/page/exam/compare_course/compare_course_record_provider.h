#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QFileInfo>
#include <QList>
#include <QString>

#include "entity/ai_paper.h"
#include "entity/test_subject.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "new/enums/desktop_load_status.h"
#include "new/pages/exam/course/courses_services.h"

// The stored tests of one compare course. Copies share the subjects and the file entries and
// hold their own list of the same papers.
struct CompareCourseRecordModel {
    bool dataLoaded = false;
    DesktopLoadStatus loadStatus = DesktopLoadStatus::loading;
    // Grade name to badge picture, the seven grades.
    std::map<QString, QString> gradeImages;
    std::shared_ptr<std::vector<TestSubject>> testSubjects =
        std::make_shared<std::vector<TestSubject>>();
    // The entries of the course's folder under the local folder.
    std::shared_ptr<QFileInfoList> localFiles = std::make_shared<QFileInfoList>();
    // The course's papers in table order, the oldest first.
    std::vector<AiPaper> records;
    // Raised after each completed load and each deletion.
    int64_t triggerRefresh = 0;

    CompareCourseRecordModel();

    CompareCourseRecordModel copyWith(std::optional<bool> dataLoaded = std::nullopt,
                                      std::optional<DesktopLoadStatus> loadStatus = std::nullopt,
                                      std::optional<int64_t> triggerRefresh = std::nullopt) const;
};

// Loads and deletes the stored tests of the course on show. It and its state live for the
// process.
class CompareCourseRecordProvider : public StateNotifier<CompareCourseRecordModel> {
public:
    explicit CompareCourseRecordProvider(const CoursesServices& services);

    const QString& courseName() const { return courseName_; }

    // Lists the course's folder; a name that is no single path component lists nothing.
    void getRecordList(const QString& courseName);
    // The course's papers of the paper table; a failed read ends in the error status.
    QCoro::Task<void> getLocalRecordList(int64_t courseId);
    // Deletes the paper's row (its marks stay) and loads the course's papers again; a failed
    // delete leaves the paper in the reloaded list.
    QCoro::Task<void> deleteCompareExamRecord(QString paperId, int64_t courseId);
    // Empties the subjects and papers and marks them not loaded, in place, telling nobody.
    void clear();

private:
    CoursesServices services_;
    QString courseName_;
};

extern const Provider<CompareCourseRecordProvider> compareCourseRecordProvider;
