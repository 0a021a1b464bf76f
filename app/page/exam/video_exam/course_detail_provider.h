#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include "entity/video_course/video_course_chapter_list_entity.h"
#include "entity/video_course/video_course_detail_entity.h"
#include "entity/video_course/video_course_teacher_entity.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "new/model/get_course_with_region_model.h"

class QWidget;
class TabController;

// The state of the older video course detail page: the course, its teachers' chapter lists and
// the lesson playing.
struct CourseDetailModel {
    QString courseId;
    VideoCourseDetailEntity courseDetailEntity;
    int64_t currentTeacherIndex = 0;                                        // in teacherChapterList
    std::vector<std::vector<VideoCourseChapterEntity>> teacherChapterList;  // one per group
    std::vector<VideoCourseTeacherEntity> teacherList;  // the groups that name a teacher
    std::vector<VideoCourseChapterEntity> currentCourseChapterList;  // the current teacher's
    std::optional<int64_t> currentCourseIndex;  // the lesson's position in its chapter
    std::optional<int64_t> currentCourseChapterId;
    std::optional<int64_t> currentCourseContentId;
    std::optional<CourseContentsEntity> currentCourse;  // the lesson playing
    int64_t triggerRefresh = 0;
};

// Loads a video course for the older detail page and follows the learner's lesson and teacher
// choices. It lives for the whole run; the page clears it when it closes.
class CourseDetailProvider : public StateNotifier<CourseDetailModel> {
public:
    static constexpr qreal kTeacherSheetHeight = 570;

    using StateNotifier::StateNotifier;

    // The page's two tabs, "简介" and "目录"; set by the page.
    QPointer<TabController> tabController;

    // The course, its teachers and its first lesson; of a regional course the lesson count,
    // title and first lesson come from the learner's region. A load that a later one started
    // over publishes nothing more. Throws "course chapters are empty" when no lesson can start.
    QCoro::Task<void> initData(QString courseId, bool isRegion);
    // The regional course when the flag is set and the request succeeds.
    QCoro::Task<std::optional<GetCourseWithRegionData>> getCourseRegion(bool isRegion);
    // Publishes the course record; false, publishing nothing, when the request gave no data.
    QCoro::Task<bool> getCourseDetail(QString courseId, bool isRegion,
                                      std::optional<GetCourseWithRegionData> region);
    QCoro::Task<void> getCourseChapter(QString courseId, bool isRegion,
                                       std::optional<GetCourseWithRegionData> region);

    void changeCurrentCourse(const CourseContentsEntity& lesson);
    void changeCurrentTeacher(int64_t index);
    // After a teacher change: the lesson at `index` of the new teacher's chapter in the place
    // of the old lesson's chapter; the lesson stays when there is none.
    void changeCurrentCourseWithTeacher(std::optional<int64_t> index);
    // The teacher choice, opened on the navigator holding `context`.
    void showTeacherBottomSheet(QWidget* context);
    // Shows the tab "目录".
    void jumpToPage();
    // Resets the page's fields in place, telling nobody: the next page's load replaces them.
    void clear();

private:
    // Whether the load of `generation` is still the latest one of a living provider.
    bool isCurrentLoad(const QPointer<QObject>& alive, uint64_t generation) const;

    uint64_t loadGeneration_ = 0;
    // Gone with the provider; the tasks it started check it after every wait.
    std::unique_ptr<QObject> alive_ = std::make_unique<QObject>();
};

// The page's lesson made from a regional lesson: its video, name and ids.
CourseContentsEntity courseLessonOfRegion(
    const GetCourseWithRegionDataCourseChapterListCourseContents& regional);

extern const Provider<CourseDetailProvider> courseDetailProvider;
