#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include "lib_base/base/base_getx_controller_win.h"
#include "new/pages/study/course/course_detail/course_detail_state.h"

class QVHttpManager;
class SpUtil;
class TaskSet;

// The controller of the video course detail page: takes the course from the arguments, loads it
// as an ordinary course (one entry per teacher), the regional course or a school course, picks
// the content to start with and saves how far each video was watched, locally and on the server.
class CourseDetailLogic : public BaseGetXControllerWin {
    Q_OBJECT
public:
    static inline const QString kRegionCourseId = QStringLiteral("QYKC1122");

    // Without a region of its own the course asks with the learner's, from `preferences`.
    CourseDetailLogic(std::shared_ptr<CourseDetailState> state, TaskSet& tasks, QVHttpManager& http,
                      const SpUtil& preferences, const AppNavigation& navigation);

    CourseDetailState& state() const { return *state_; }

    // A map gives "courseId" (as text) and "isSchoolCourse" (only the boolean true counts);
    // any other value is the course id itself. Absent arguments change nothing.
    void onArguments(const QVariant& arguments) override;

    QCoro::Task<void> getData();
    // Marks the selected content's task finished wherever its id occurs and redraws the list.
    void refreshChapterList();
    // Stores and uploads the watched share of the selected content; nothing for a school course,
    // without a selection or before the video has a duration.
    QCoro::Task<void> saveCurrentVideoProgress();
    QCoro::Task<void> _uploadVideoProgress(int64_t contentId, int progressRate,
                                           int64_t taskDetailId);
    // The page is going: no selection, the player released.
    void clear();

    // The region sent with requests: the opener's, else the preference "regionPy".
    QString regionParameter() const;
    static bool isTaskContent(const CourseDetailContent& content);
    // The first task content in order of entries, chapters and contents, other than `skip`.
    std::optional<CourseContentPosition> firstTaskContent(
        std::optional<CourseContentPosition> skip = std::nullopt) const;
    // The content at `at`; none when out of range.
    const CourseDetailContent* contentAt(const CourseContentPosition& at) const;

signals:
    // The page redraws what it shows of the course.
    void updated();

protected:
    void onReady() override;
    void onClose() override;

private:
    QCoro::Task<void> _getSchoolCourse();
    QCoro::Task<void> loadTeachersOrRegion();
    QCoro::Task<void> loadHeader();
    void selectStartingContent();
    void _selectContentAt(int teacher, int chapter, int content);

    std::shared_ptr<CourseDetailState> state_;
    TaskSet& tasks_;
    QVHttpManager& http_;
    const SpUtil& preferences_;
};
