/*
 * Loads a video course for the detail page, chooses the lesson to start with and reports how far
 * it was watched. Arguments fill the state, then getData takes one of two ways: a school course
 * comes from one JSON answer that is converted into the common course records, any other course
 * from a course request followed by a header request. The steps share the state object and run in
 * order, since the choice of lesson needs the loaded courses and the header needs the chosen
 * teacher. Progress is sent for the selected lesson, and refreshChapterList then carries that
 * lesson's task values back into the lists. After an await the loading code checks that the
 * controller still exists before it touches the state.
 */
#include "new/pages/study/course/course_detail/course_detail_logic.h"

#include <algorithm>

#include <QPointer>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include "framework/task_set.h"
#include "generated/json/base/dart_number.h"
#include "http/http_manager.h"
#include "lib_base/utils/sp_util.h"
#include "new/model/get_course_with_teachers_model.h"
#include "new/utils/user_util.h"
#include "service/course_service.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"

namespace {

using CourseJsonValue = nlohmann::ordered_json;

// A regional course has its own path for loading and for progress, while the header path serves
// both kinds. isRegion picks the path in each case, so the flag must be set before the first
// request.
const QString kCourseTeachersPath =
    QStringLiteral("nuvoPay/zelTestCourseV2/getTaskCourseWithTeachers.do");
const QString kCourseRegionPath =
    QStringLiteral("nuvoPay/zelTestCourseV2/getTaskCourseWithRegion.do");
const QString kCourseHeaderPath = QStringLiteral("nuvoPay/zelTestCourseV2/getCourseJoin.do");
const QString kCourseProgressPath = QStringLiteral("nuvoPay/zelTestCourse/saveLearnProcess.do");
const QString kCourseRegionProgressPath =
    QStringLiteral("nuvoPay/zelTestCourse/saveRegionLearnProcess.do");

// A school course's text value: numbers and booleans as written, nothing else.
QString schoolCourseText(const CourseJsonValue& object, const char* key) {
    // A missing key and a null both give an empty string. Text comes without its quotes; other
    // values are written out as JSON, so 3 gives "3" and true gives "true".
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return {};
    }
    return found->is_string() ? QString::fromStdString(found->get<std::string>())
                              : QString::fromStdString(found->dump());
}

// Only real JSON numbers count: 12.9 is cut to 12, while the text "12", null and a missing key
// give 0.
int64_t schoolCourseInteger(const CourseJsonValue& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<int64_t>() : 0;
}

// Returns a reference into object, valid as long as object is. The fallback is static so that the
// reference to it also outlives the call, and callers can loop over the result without a check.
const CourseJsonValue& schoolCourseList(const CourseJsonValue& object, const char* key) {
    static const CourseJsonValue kNone = CourseJsonValue::array();
    const auto found = object.find(key);
    return found != object.end() && found->is_array() ? *found : kNone;
}

// Builds the same record that the other course requests deliver, so the rest of the controller can
// treat a school course alike. The ids are not read from the JSON but are counted by position. A
// chapter or lesson that is not an object keeps its place with empty values, so the positions
// still match the answer.
GetCourseWithRegionData schoolCourseOf(const CourseJsonValue& detail, const QString& courseId) {
    GetCourseWithRegionData entry;
    entry.courseId = courseId;
    entry.title = schoolCourseText(detail, "title");
    entry.subTitle = schoolCourseText(detail, "subTitle");
    entry.courseIcon = schoolCourseText(detail, "courseIcon");
    entry.courseNum = schoolCourseInteger(detail, "courseNum");
    int64_t chapterId = 0;
    for (const CourseJsonValue& chapterJson : schoolCourseList(detail, "chapters")) {
        GetCourseWithRegionDataCourseChapterList chapter;
        chapter.courseId = courseId;
        chapter.chapterId = chapterId;
        chapter.chapterName =
            chapterJson.is_object() ? schoolCourseText(chapterJson, "chapterName") : "";
        // Restarts in each chapter: two chapters with two and one lessons give the chapter and
        // content ids 0/0, 0/1 and 1/0. Only both ids together name a lesson.
        int64_t contentId = 0;
        // The two arms are a reference and a temporary, so the result is a copy; binding it to a
        // const reference keeps it alive for the loop below.
        const CourseJsonValue& contents = chapterJson.is_object()
                                              ? schoolCourseList(chapterJson, "contents")
                                              : CourseJsonValue::array();
        for (const CourseJsonValue& contentJson : contents) {
            CourseDetailContent content;
            content.courseId = courseId;
            content.chapterId = chapterId;
            content.contentId = contentId++;
            if (contentJson.is_object()) {
                content.contentName = schoolCourseText(contentJson, "contentName");
                content.mp4Url = schoolCourseText(contentJson, "mp4Url");
                content.mp4Duration = schoolCourseInteger(contentJson, "mp4Duration");
                content.mp4FileSize = schoolCourseInteger(contentJson, "mp4FileSize");
            }
            chapter.courseContents.push_back(std::move(content));
        }
        entry.courseChapterList.push_back(std::move(chapter));
        ++chapterId;
    }
    return entry;
}

// The record of a successful answer; none after a failure (the HTTP stack has shown its toast).
template <class Model>
QCoro::Task<std::optional<Model>> fetchCourseModel(QVHttpManager& http, QString path,
                                                   QVRequestOptions options) {
    std::optional<Model> model;
    QVSuccess<Model> success;
    // The callback writes into a local of this coroutine, which keeps its place while suspended.
    // The request is therefore awaited before model is returned.
    success.onSuccess = [&model](const Model& answer) { model = answer; };
    auto pending = http.getRequest<Model>(std::move(path), std::move(options), std::move(success));
    co_await std::move(pending);
    co_return model;
}

QString courseContentJsonText(const CourseDetailContent& content) {
    return QString::fromStdString(content.toJson().dump());
}

}  // namespace

CourseDetailLogic::CourseDetailLogic(std::shared_ptr<CourseDetailState> state, TaskSet& tasks,
                                     QVHttpManager& http, const SpUtil& preferences,
                                     const AppNavigation& navigation)
    : BaseGetXControllerWin(navigation),
      state_(std::move(state)),
      tasks_(tasks),
      http_(http),
      preferences_(preferences) {}

// No arguments leave the state as it was. A map gives the course id and the school flag; any other
// value is taken as the id alone and leaves the flag untouched.
void CourseDetailLogic::onArguments(const QVariant& arguments) {
    if (!arguments.isValid() || arguments.isNull()) {
        return;
    }
    if (arguments.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = arguments.toMap();
        const QVariant id = map.value(QStringLiteral("courseId"));
        state_->courseId = id.isValid() && !id.isNull() ? id.toString() : QString();
        const QVariant school = map.value(QStringLiteral("isSchoolCourse"));
        // Only a true boolean counts; the number 1 or the text "true" gives false.
        state_->isSchoolCourse = school.typeId() == QMetaType::Bool && school.toBool();
    } else {
        state_->courseId = arguments.toString();
    }
    if (state_->isSchoolCourse) {
        state_->fullScreen.set(false);
    }
}

// onReady cannot wait, so the load is handed to the task set and runs on from there.
void CourseDetailLogic::onReady() {
    tasks_.start(getData());
}

void CourseDetailLogic::onClose() {
    // The video is released while the controller is still whole, before the base class closes it.
    state_->videoController->dispose();
    BaseGetXControllerWin::onClose();
}

// A region in the state wins over the stored preference, which is read anew on each call.
QString CourseDetailLogic::regionParameter() const {
    return state_->region.isEmpty() ? preferences_.getString(QStringLiteral("regionPy"))
                                    : state_->region;
}

// A lesson is an open task when its status is the number 0. Null, the text "0" or any other number
// is not, so the 1 written by refreshChapterList takes a lesson out of the tasks.
bool CourseDetailLogic::isTaskContent(const CourseDetailContent& content) {
    const CourseJsonValue& status = content.duxueTaskStatus.json();
    return status.is_number() && status.get<double>() == 0;
}

// Each index is checked before the next list is opened, and a negative or too large one gives
// null. The pointer leads into courseData and is void once those lists change, so it should not be
// kept across an await.
const CourseDetailContent* CourseDetailLogic::contentAt(const CourseContentPosition& at) const {
    const auto& data = state_->courseData;
    if (at.teacher < 0 || at.teacher >= static_cast<int>(data.size())) {
        return nullptr;
    }
    const auto& chapters = data[static_cast<size_t>(at.teacher)].courseChapterList;
    if (at.chapter < 0 || at.chapter >= static_cast<int>(chapters.size())) {
        return nullptr;
    }
    const auto& contents = chapters[static_cast<size_t>(at.chapter)].courseContents;
    if (at.content < 0 || at.content >= static_cast<int>(contents.size())) {
        return nullptr;
    }
    return &contents[static_cast<size_t>(at.content)];
}

// Searches teacher by teacher, then chapter by chapter, and returns the first open task. If 0/0/1
// and 0/1/0 are open, the result is 0/0/1, or 0/1/0 when 0/0/1 is to be skipped. An empty skip
// equals no position, so nothing is passed over.
std::optional<CourseContentPosition> CourseDetailLogic::firstTaskContent(
    std::optional<CourseContentPosition> skip) const {
    const auto& data = state_->courseData;
    for (int t = 0; t < static_cast<int>(data.size()); ++t) {
        const auto& chapters = data[static_cast<size_t>(t)].courseChapterList;
        for (int c = 0; c < static_cast<int>(chapters.size()); ++c) {
            const auto& contents = chapters[static_cast<size_t>(c)].courseContents;
            for (int i = 0; i < static_cast<int>(contents.size()); ++i) {
                const CourseContentPosition at{t, c, i};
                if (at != skip && isTaskContent(contents[static_cast<size_t>(i)])) {
                    return at;
                }
            }
        }
    }
    return std::nullopt;
}

// The indices are stored even when they lead to no lesson; the selection is then empty. The
// selected lesson is a copy, so later changes to it do not reach the chapter lists until
// refreshChapterList writes them back.
void CourseDetailLogic::_selectContentAt(int teacher, int chapter, int content) {
    state_->selectTeacher.set(teacher);
    state_->primaryIndex = chapter;
    state_->secondaryIndex = content;
    const CourseDetailContent* selected = contentAt({teacher, chapter, content});
    state_->selectedContent =
        selected ? std::optional<CourseDetailContent>(*selected) : std::nullopt;
}

QCoro::Task<void> CourseDetailLogic::getData() {
    clog(QStringLiteral("课程ID：") + state_->courseId + QStringLiteral(" ,region:") +
         regionParameter());
    // Without an id there is nothing to ask for, so the learner gets a toast and the state stays
    // unloaded.
    if (state_->courseId.isEmpty()) {
        toastUtils().show(QStringLiteral("id获取失败，请重试"));
        co_return;
    }
    if (state_->isSchoolCourse) {
        co_await _getSchoolCourse();
        co_return;
    }
    QPointer<CourseDetailLogic> self(this);
    // Set before the request, because the path, the cover, the header and the progress upload all
    // depend on it.
    state_->isRegion = state_->courseId == kRegionCourseId;
    co_await loadTeachersOrRegion();
    if (!self) {
        co_return;
    }
    // hasTask has to be known before the starting lesson is chosen, since selectStartingContent
    // reads it.
    state_->hasTask = firstTaskContent().has_value();
    selectStartingContent();
    for (const GetCourseWithRegionData& entry : state_->courseData) {
        // Only entries that name a teacher are added, so an index in this list need not match one
        // in courseData.
        if (entry.courseTeacher) {
            state_->courseTeacher.push_back(*entry.courseTeacher);
        }
    }
    // Comes last: for a regional course the header is filled from the loaded chapters of the
    // selected teacher.
    co_await loadHeader();
}

QCoro::Task<void> CourseDetailLogic::loadTeachersOrRegion() {
    QPointer<CourseDetailLogic> self(this);
    QVRequestOptions options;
    // The values are copied into the callback, so it does not depend on the controller still being
    // there when it runs.
    options.data = [region = regionParameter(), courseId = state_->courseId,
                    taskId = state_->taskId](DataBuild& data) {
        data.put(QStringLiteral("region"), region.toStdString());
        data.put(QStringLiteral("courseId"), courseId.toStdString());
        data.put(QStringLiteral("studentTaskDetailId"), taskId);
    };
    // The regional answer holds a single record, which becomes an entry of the list; the other
    // answer is already a list and replaces it. After a failure courseData stays as it was.
    if (state_->isRegion) {
        auto pending = fetchCourseModel<GetCourseWithRegionModel>(http_, kCourseRegionPath,
                                                                  std::move(options));
        const std::optional<GetCourseWithRegionModel> answer = co_await std::move(pending);
        if (self && answer && answer->data) {
            state_->courseData.push_back(*answer->data);
        }
        co_return;
    }
    auto pending = fetchCourseModel<GetCourseWithTeachersModel>(http_, kCourseTeachersPath,
                                                                std::move(options));
    const std::optional<GetCourseWithTeachersModel> answer = co_await std::move(pending);
    if (self && answer) {
        state_->courseData = answer->data;
    }
}

void CourseDetailLogic::selectStartingContent() {
    const auto& data = state_->courseData;
    // Ensures that position 0/0/0 exists, because it is the fallback below and the log lines read
    // selectedContent without a check. On return the selection and the cover stay as they were.
    if (data.empty() || data.front().courseChapterList.empty() ||
        data.front().courseChapterList.front().courseContents.empty()) {
        return;
    }
    int startingTeacher = 0;
    // Starting at a task needs both: the page was opened from the task page and the course has an
    // open task. In other cases the first lesson is taken, even if a later one is an open task.
    if (state_->fromTaskPage && state_->hasTask) {
        clog(QStringLiteral("=== 开始扫描所有未完成任务 ==="));
        // The scan and its count serve the log only; the choice is made by firstTaskContent.
        int count = 0;
        for (const GetCourseWithRegionData& entry : data) {
            for (const auto& chapter : entry.courseChapterList) {
                for (const CourseDetailContent& content : chapter.courseContents) {
                    if (isTaskContent(content)) {
                        clog(courseContentJsonText(content));
                        ++count;
                    }
                }
            }
        }
        clog(QStringLiteral("=== 扫描完成，共找到 ") + QString::number(count) +
             QStringLiteral(" 个未完成任务 ==="));
        if (const std::optional<CourseContentPosition> first = firstTaskContent()) {
            _selectContentAt(first->teacher, first->chapter, first->content);
            // The cover has to belong to the teacher whose lesson was chosen: with a first task at
            // 2/0/3 it comes from entry 2.
            startingTeacher = first->teacher;
            clog(QStringLiteral("通过 任务界面 进入，有未完成任务，设置为第一个未完成任务: ") +
                 state_->selectedContent->contentName);
        } else {
            _selectContentAt(0, 0, 0);
            clog(QStringLiteral("通过 任务界面 进入，但未找到未完成任务，设置为第一个视频"));
        }
    } else {
        _selectContentAt(0, 0, 0);
        clog(QStringLiteral("不是通过 任务界面 进入或无任务，设置为第一个视频: ") +
             state_->selectedContent->contentName);
    }
    const GetCourseWithRegionData& start = data[static_cast<size_t>(startingTeacher)];
    // A regional course takes its cover from the region's record, or none if that is absent; other
    // courses use the icon of the starting entry.
    state_->videoCoverUrl = state_->isRegion
                                ? (start.courseRegion ? start.courseRegion->coverList : QString())
                                : start.courseIcon;
}

QCoro::Task<void> CourseDetailLogic::loadHeader() {
    QPointer<CourseDetailLogic> self(this);
    QVRequestOptions options;
    options.data = [courseId = state_->courseId, region = regionParameter()](DataBuild& data) {
        data.put(QStringLiteral("courseId"), courseId.toStdString());
        data.put(QStringLiteral("region"), region.toStdString());
    };
    auto pending =
        fetchCourseModel<GetCourseJoinModel>(http_, kCourseHeaderPath, std::move(options));
    const std::optional<GetCourseJoinModel> answer = co_await std::move(pending);
    // As the existence test comes first, the state is not reached through a controller that has
    // gone.
    if (!self || !answer) {
        co_return;
    }
    std::optional<GetCourseJoinData> header = answer->data;
    state_->courseHeader = std::move(header);
    // A regional header takes its title and lesson count from the loaded course instead of the
    // header answer. Chapters with three and two lessons give a count of 5. Without course data
    // the answer's own values remain.
    if (state_->isRegion && state_->courseHeader && !state_->courseData.empty()) {
        const GetCourseWithRegionData& start =
            state_->courseData[static_cast<size_t>(state_->selectTeacher.value())];
        int64_t contents = 0;
        for (const auto& chapter : start.courseChapterList) {
            contents += static_cast<int64_t>(chapter.courseContents.size());
        }
        state_->courseHeader->title = start.title;
        state_->courseHeader->courseNum = contents;
    }
    // The course data, the selection and the header are all in place by now, so listeners see them
    // together.
    emit updated();
}

QCoro::Task<void> CourseDetailLogic::_getSchoolCourse() {
    QPointer<CourseDetailLogic> self(this);
    // Set again here, before the request, so that the page is out of full screen while the answer
    // is awaited.
    state_->fullScreen.set(false);
    auto pending = CourseService::getSchoolCourseDetail(state_->courseId);
    const std::optional<JsonValue> answer = co_await std::move(pending);
    // A missing answer or one that is not an object leaves the state as it was and emits nothing.
    if (!self || !answer || !answer->json().is_object()) {
        co_return;
    }
    // Refers into answer, which has to stay alive until detailPic has been read below.
    const CourseJsonValue& detail = answer->json();
    GetCourseWithRegionData entry = schoolCourseOf(detail, state_->courseId);
    state_->videoCoverUrl = entry.courseIcon;
    // Picks the first lesson of the first chapter that has any: with an empty chapter before one
    // of two lessons, the second chapter's first lesson is chosen. Without lessons the selection
    // stays empty.
    state_->selectedContent.reset();
    for (const auto& chapter : entry.courseChapterList) {
        if (!chapter.courseContents.empty()) {
            state_->selectedContent = chapter.courseContents.front();
            break;
        }
    }
    state_->detailPic = schoolCourseText(detail, "detailPic");
    // The school answer brings no separate header, so one is put together from the course record.
    // This must happen before entry is moved into courseData, which leaves it without usable
    // values.
    GetCourseJoinData header;
    header.courseId = entry.courseId;
    header.title = entry.title;
    header.subTitle = entry.subTitle;
    header.courseIcon = entry.courseIcon;
    header.courseNum = entry.courseNum;
    state_->courseData = {std::move(entry)};
    state_->courseHeader = std::move(header);
    emit updated();
}

// Does nothing for a school course, without a selected lesson or while the duration is unknown;
// the last test also keeps the division below from dividing by zero. It reads the selection and
// the player's position, so it has to run before clear().
QCoro::Task<void> CourseDetailLogic::saveCurrentVideoProgress() {
    const PlayerVideoController& video = *state_->videoController;
    if (state_->isSchoolCourse || !state_->selectedContent || video.duration <= 0) {
        co_return;
    }
    // A copy, so the values used below stay those of this lesson even if the selection changes.
    const CourseDetailContent content = *state_->selectedContent;
    // The clamp keeps a position before the start or past the end within 0 to 1. Position 45 of 60
    // gives 0.75 and 75 percent; 1 of 8 gives 12.5, which rounds up to 13.
    const double fraction = std::clamp(
        static_cast<double>(video.position) / static_cast<double>(video.duration), 0.0, 1.0);
    const int percent = static_cast<int>(dart::roundHalfAwayFromZero(fraction * 100));
    // Stored before the upload and whatever its outcome. The value is the fraction, not the
    // percentage that is sent.
    state_->watchedProgress[QString::number(content.contentId)] = fraction;
    clog(QStringLiteral("保存视频进度 - contentId: ") + content.contentName +
         QStringLiteral(", 进度: ") + QString::number(percent) + QStringLiteral("% (") +
         QString::number(video.position) + QStringLiteral("/") + QString::number(video.duration) +
         QStringLiteral(")"));
    co_await _uploadVideoProgress(content.contentId, percent, content.duxueStudentTaskDetailId);
}

QCoro::Task<void> CourseDetailLogic::_uploadVideoProgress(int64_t contentId, int progressRate,
                                                          int64_t taskDetailId) {
    // One copy of the flag decides both the fields and the path, so the two cannot disagree: a
    // regional course is named by its region, any other by its course id.
    const bool region = state_->isRegion;
    QVRequestOptions options;
    options.data = [region, regionText = regionParameter(), courseId = state_->courseId, contentId,
                    progressRate, taskDetailId](DataBuild& data) {
        // Read when the request data is built, unlike the captured values, which are fixed when
        // this method is called.
        data.put(QStringLiteral("userId"), UserUtil::user().userId.toStdString());
        if (region) {
            data.put(QStringLiteral("region"), regionText.toStdString());
        } else {
            data.put(QStringLiteral("courseId"), courseId.toStdString());
        }
        data.put(QStringLiteral("contentId"), contentId);
        data.put(QStringLiteral("progressRate"), progressRate);
        data.put(QStringLiteral("duxueTaskDetailId"), taskDetailId);
    };
    QVSuccess<JsonValue> success;
    // Success is only logged. The method ends when the request does and gives its caller no
    // result.
    success.onSuccess = [](const JsonValue&) { clog(QStringLiteral("上传进度成功")); };
    auto pending =
        http_.getRequest<JsonValue>(region ? kCourseRegionProgressPath : kCourseProgressPath,
                                    std::move(options), std::move(success));
    co_await std::move(pending);
}

// Writes the selected lesson's task values back into the chapter lists, which hold their own
// copies. Lessons are matched by contentId in every teacher's chapters, as the same lesson may be
// listed under more than one.
void CourseDetailLogic::refreshChapterList() {
    if (const std::optional<CourseDetailContent>& selected = state_->selectedContent) {
        for (GetCourseWithRegionData& entry : state_->courseData) {
            for (auto& chapter : entry.courseChapterList) {
                auto& contents = chapter.courseContents;
                const auto same = std::find_if(contents.begin(), contents.end(),
                                               [&](const CourseDetailContent& c) {
                                                   return c.contentId == selected->contentId;
                                               });
                if (same != contents.end()) {
                    // A status of 1 is no longer 0, so isTaskContent and firstTaskContent pass
                    // over this lesson from now on. The selected copy keeps its own status.
                    same->duxueTaskStatus = JsonValue(CourseJsonValue(1));
                    same->duxueTaskCount = selected->duxueTaskCount;
                    same->duxueStudentTaskDetailId = selected->duxueStudentTaskDetailId;
                    same->duxueTargetProgressRate = selected->duxueTargetProgressRate;
                }
            }
        }
    }
    // Rises on each call, even when nothing was selected or matched, so observers see a new value
    // although the lists were changed in place.
    state_->chapterListVersion.set(state_->chapterListVersion.value() + 1);
}

// Drops the selected lesson and releases the video but keeps the loaded course and header. With no
// selection, saveCurrentVideoProgress has nothing left to send.
void CourseDetailLogic::clear() {
    state_->selectedContent.reset();
    state_->videoController->dispose();
    clog(QStringLiteral("clear ---"));
}
