/*
 * Loads a video course in three awaited steps: the region's version when asked for, the course
 * record, then the teachers' chapters with the first lesson. The steps share one state object and
 * one load counter. After waiting, a load publishes only while the provider lives and no later
 * load has begun. Lesson and teacher choices then work on the loaded lists without another
 * request: each copies the state, edits the copy and publishes it through setState, while
 * mutableState edits in place.
 */
#include "page/exam/video_exam/course_detail_provider.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/service_locator.h"
#include "http/http_manager.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "new/pages/study/course/course_detail/course_catalogue_region/course_catalogue_region_logic.h"
#include "service/course_service.h"
#include "widget/bottom_sheet/bottom_course_teacher_sheet.h"

// The model is registered before it is fetched, because the provider takes its starting state from
// the locator.
const Provider<CourseDetailProvider> courseDetailProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<CourseDetailModel>();
    return std::make_unique<CourseDetailProvider>(locator.get<CourseDetailModel>());
}};

// Fills only the five fields a regional lesson shares with the page's lesson; the rest keep the
// entity's defaults.
CourseContentsEntity courseLessonOfRegion(
    const GetCourseWithRegionDataCourseChapterListCourseContents& regional) {
    CourseContentsEntity lesson;
    lesson.mp4Url = regional.mp4Url;
    lesson.contentName = regional.contentName;
    lesson.courseId = regional.courseId;
    lesson.chapterId = regional.chapterId;
    lesson.contentId = regional.contentId;
    return lesson;
}

namespace {

// Returns a reference, so a chapter without a lesson list needs an object that outlives the call:
// the static empty vector. Callers can loop over the result or test it without checking for null.
const std::vector<CourseContentsEntity>& courseDetailLessonsOf(
    const VideoCourseChapterEntity& chapter) {
    static const std::vector<CourseContentsEntity> none;
    return chapter.courseContents ? *chapter.courseContents : none;
}

}  // namespace

// The living check comes first, so the counter is not read once the provider is gone. With loads 4
// and 5 started, load 4 fails here because the counter stands at 5.
bool CourseDetailProvider::isCurrentLoad(const QPointer<QObject>& alive,
                                         uint64_t generation) const {
    return alive && generation == loadGeneration_;
}

// The counter goes up before anything else, which makes every earlier load stale at once. The id
// is published before the first request because getCourseRegion reads it from the state rather
// than from a parameter.
QCoro::Task<void> CourseDetailProvider::initData(QString courseId, bool isRegion) {
    const QPointer<QObject> alive(alive_.get());
    const uint64_t generation = ++loadGeneration_;
    CourseDetailModel next = state();
    next.courseId = courseId;
    setState(std::move(next));
    auto regionLoad = getCourseRegion(isRegion);
    const std::optional<GetCourseWithRegionData> region = co_await std::move(regionLoad);
    if (!isCurrentLoad(alive, generation)) {
        co_return;
    }
    // The next step starts with no wait after the check above, so the generation it reads for
    // itself is still this load's.
    auto detailLoad = getCourseDetail(courseId, isRegion, region);
    const bool hasDetail = co_await std::move(detailLoad);
    if (!hasDetail || !isCurrentLoad(alive, generation)) {
        co_return;
    }
    auto chapterLoad = getCourseChapter(courseId, isRegion, region);
    co_await std::move(chapterLoad);
}

// Empty both for a course that isn't regional and for a failed request; later steps then use the
// course's own data.
QCoro::Task<std::optional<GetCourseWithRegionData>> CourseDetailProvider::getCourseRegion(
    bool isRegion) {
    if (!isRegion) {
        co_return std::nullopt;
    }
    auto request = CourseCatalogueRegionLogic::fetchCourseWithRegion(HttpManager::instance(),
                                                                     state().courseId);
    const std::optional<GetCourseWithRegionModel> answer = co_await std::move(request);
    co_return answer ? answer->data : std::nullopt;
}

QCoro::Task<bool> CourseDetailProvider::getCourseDetail(
    QString courseId, bool isRegion, std::optional<GetCourseWithRegionData> region) {
    const QPointer<QObject> alive(alive_.get());
    const uint64_t generation = loadGeneration_;
    auto request = CourseService::getVideoCourseDetail(courseId);
    const std::optional<JsonValue> data = co_await std::move(request);
    if (!data || !data->json().is_object()) {
        co_return false;
    }
    VideoCourseDetailEntity detail = VideoCourseDetailEntity::fromJson(data->json());
    // The region's title and lesson count replace those of the record. Two regional chapters with
    // 3 and 2 lessons give a count of 5.
    if (isRegion && region) {
        int64_t lessons = 0;
        for (const GetCourseWithRegionDataCourseChapterList& chapter : region->courseChapterList) {
            lessons += static_cast<int64_t>(chapter.courseContents.size());
        }
        detail.courseNum = lessons;
        detail.title = region->title;
    }
    if (!isCurrentLoad(alive, generation)) {
        co_return false;
    }
    CourseDetailModel next = state();
    next.courseDetailEntity = std::move(detail);
    setState(std::move(next));
    co_return true;
}

QCoro::Task<void> CourseDetailProvider::getCourseChapter(
    QString courseId, bool isRegion, std::optional<GetCourseWithRegionData> region) {
    const QPointer<QObject> alive(alive_.get());
    const uint64_t generation = loadGeneration_;
    auto request = CourseService::getVideoCourseChapter(courseId);
    const std::optional<JsonValue> groups = co_await std::move(request);
    if (!isCurrentLoad(alive, generation)) {
        co_return;
    }
    // The old lists are emptied before the answer is examined, so they are already gone if the
    // exception below ends the load.
    mutableState().teacherList.clear();
    mutableState().currentCourseChapterList.clear();
    std::vector<std::vector<VideoCourseChapterEntity>> teacherChapterList;
    std::vector<VideoCourseTeacherEntity> teacherList;
    // An answer that is missing or not an array leaves both local lists empty, which leads to the
    // exception below.
    if (groups && groups->json().is_array()) {
        for (const nlohmann::ordered_json& group : groups->json()) {
            if (!group.is_object()) {
                continue;
            }
            std::vector<VideoCourseChapterEntity> chapters;
            const auto chapterMaps = group.find("courseChapterList");
            if (chapterMaps != group.end() && chapterMaps->is_array()) {
                for (const nlohmann::ordered_json& chapter : *chapterMaps) {
                    chapters.push_back(VideoCourseChapterEntity::fromJson(chapter));
                }
            }
            // A group without chapters still adds an empty list, so positions in
            // teacherChapterList count the object groups of the answer.
            teacherChapterList.push_back(std::move(chapters));
            const auto teacher = group.find("courseTeacher");
            if (teacher != group.end() && teacher->is_object()) {
                teacherList.push_back(VideoCourseTeacherEntity::fromJson(*teacher));
            }
        }
    }
    // The teacher index is taken from the state, not reset here. Index 0 with one group passes;
    // index 1 with one group is out of range and throws.
    const int64_t teacherIndex = state().currentTeacherIndex;
    const bool hasTeacherChapters =
        teacherIndex >= 0 && teacherIndex < static_cast<int64_t>(teacherChapterList.size()) &&
        !teacherChapterList[static_cast<size_t>(teacherIndex)].empty();
    // A region without chapters counts as not regional, and the teacher's first lesson is used. A
    // region whose first chapter has no lessons throws instead, so front() below is never called
    // on an empty list.
    const bool regional = isRegion && region && !region->courseChapterList.empty();
    if (!hasTeacherChapters ||
        (regional && region->courseChapterList.front().courseContents.empty())) {
        throw std::runtime_error("course chapters are empty");
    }
    // This refers into the local teacherChapterList, as does firstLessons, so both are used up
    // before that list is moved into the state.
    const std::vector<VideoCourseChapterEntity>& chapters =
        teacherChapterList[static_cast<size_t>(teacherIndex)];
    const std::vector<CourseContentsEntity>& firstLessons = courseDetailLessonsOf(chapters.front());
    CourseDetailModel next = state();
    if (regional) {
        next.currentCourse =
            courseLessonOfRegion(region->courseChapterList.front().courseContents.front());
    } else if (!firstLessons.empty()) {
        next.currentCourse = firstLessons.front();
    } else {
        next.currentCourse = std::nullopt;
    }
    // The ids come from the teacher's list even when the lesson is regional.
    // changeCurrentCourseWithTeacher later searches the teachers' chapters for this chapter id.
    next.currentCourseChapterId =
        firstLessons.empty() ? std::nullopt : firstLessons.front().chapterId;
    next.currentCourseContentId =
        firstLessons.empty() ? std::nullopt : firstLessons.front().contentId;
    next.currentCourseIndex = 0;
    next.currentCourseChapterList = chapters;
    next.teacherList = std::move(teacherList);
    next.teacherChapterList = std::move(teacherChapterList);
    setState(std::move(next));
}

// Counts the lessons ahead of the chosen one in its chapter to get its position. In a chapter with
// content ids 11, 12 and 13, choosing 13 gives 2. A chapter missing from the current list gives 0.
void CourseDetailProvider::changeCurrentCourse(const CourseContentsEntity& lesson) {
    int64_t before = 0;
    for (const VideoCourseChapterEntity& chapter : state().currentCourseChapterList) {
        if (chapter.chapterId != lesson.chapterId) {
            continue;
        }
        for (const CourseContentsEntity& other : courseDetailLessonsOf(chapter)) {
            if (other.contentId == lesson.contentId) {
                break;
            }
            ++before;
        }
    }
    CourseDetailModel next = state();
    next.currentCourse = lesson;
    next.currentCourseChapterId = lesson.chapterId;
    next.currentCourseContentId = lesson.contentId;
    next.currentCourseIndex = before;
    setState(std::move(next));
}

// Changes the teacher and the chapter list but leaves the lesson alone; an index outside the
// loaded groups changes nothing.
void CourseDetailProvider::changeCurrentTeacher(int64_t index) {
    const auto& groups = state().teacherChapterList;
    if (index < 0 || index >= static_cast<int64_t>(groups.size())) {
        return;
    }
    CourseDetailModel next = state();
    next.currentTeacherIndex = index;
    next.currentCourseChapterList = groups[static_cast<size_t>(index)];
    setState(std::move(next));
}

// Must follow changeCurrentTeacher, as it takes the lesson from the current chapter list. If the
// old lesson was in the second chapter and `index` is 2, the new teacher's second chapter gives
// its third lesson; with only two lessons there, nothing is published. currentCourseIndex is not
// touched, since `index` already is that position.
void CourseDetailProvider::changeCurrentCourseWithTeacher(std::optional<int64_t> index) {
    const CourseDetailModel& current = state();
    // The old lesson's chapter is found by its id among every teacher's chapters; the new
    // teacher's chapter at that position holds the lesson.
    const auto positionOfLessonChapter = [&current]() -> size_t {
        for (const auto& chapters : current.teacherChapterList) {
            for (size_t c = 0; c < chapters.size(); ++c) {
                if (current.currentCourseChapterId &&
                    chapters[c].chapterId == current.currentCourseChapterId) {
                    return c;
                }
            }
        }
        // An id that is absent or found in no list falls back to the first chapter.
        return 0;
    };
    const size_t chapterPosition = positionOfLessonChapter();
    const auto& chapters = current.currentCourseChapterList;
    if (!index || *index < 0 || chapterPosition >= chapters.size()) {
        return;
    }
    const auto& lessons = courseDetailLessonsOf(chapters[chapterPosition]);
    if (*index >= static_cast<int64_t>(lessons.size())) {
        return;
    }
    const CourseContentsEntity lesson = lessons[static_cast<size_t>(*index)];
    CourseDetailModel next = current;
    next.currentCourse = lesson;
    next.currentCourseChapterId = lesson.chapterId;
    next.currentCourseContentId = lesson.contentId;
    setState(std::move(next));
}

void CourseDetailProvider::showTeacherBottomSheet(QWidget* context) {
    const QPointer<QObject> alive(alive_.get());
    // The callback may run after the provider is gone, so it tests the guard before touching any
    // member.
    const auto confirm = [this, alive](int index) {
        if (!alive) {
            return;
        }
        mutableState().currentTeacherIndex = index;
        changeCurrentTeacher(index);
        // Runs last: it needs the new teacher's chapters, and the lesson position it passes is
        // still the old lesson's, as changeCurrentTeacher keeps it.
        changeCurrentCourseWithTeacher(state().currentCourseIndex);
    };
    (void)showCourseTeacherBottomSheet(context, static_cast<int>(state().currentTeacherIndex),
                                       confirm, state().teacherList, kTeacherSheetHeight);
}

// Tabs count from 0, so 1 is the second. The pointer turns null when the page's controller is
// destroyed, and the call then does nothing.
void CourseDetailProvider::jumpToPage() {
    if (tabController) {
        tabController->setIndex(1);
    }
}

void CourseDetailProvider::clear() {
    CourseDetailModel& current = mutableState();
    current.currentCourseIndex = 0;
    current.currentCourseChapterList.clear();
    current.teacherList.clear();
    // getCourseChapter picks its group by this index, so the next course starts with the first
    // group.
    current.currentTeacherIndex = 0;
    current.courseDetailEntity = VideoCourseDetailEntity();
    // Leaves a lesson with default fields, not an empty optional, so code testing currentCourse
    // still finds a value.
    current.currentCourse = CourseContentsEntity();
}
