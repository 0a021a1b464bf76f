/*
 * Plays the selected video of a course and carries the page through each change of it: a pick in
 * the chapter list, another teacher, the next task, or leaving. A switch saves the old content's
 * progress, pauses the player, moves the selection in the shared state and reloads the video from
 * a short timer. isSwitchingVideo_ marks that stretch, and lastSwitchTime_ starts a guard period
 * after it during which further switches are refused. For task content the page also compares the
 * watched percent with the task's target and asks the task service what follows. Much of this runs
 * in coroutines that hold a QPointer to the page, because the page can be destroyed while they
 * wait.
 */
#include "new/pages/study/course/course_detail/course_detail_view.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QPromise>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <nlohmann/json.hpp>

#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/desktop_shell_calls.h"
#include "framework/get_extension.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/dart_number.h"
#include "http/http_manager.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "manager/idle_timeout_manager.h"
#include "new/base/base_page_back_button.h"
#include "new/component/video_player_controls/video_player_controls_component.h"
#include "new/pages/study/course/course_detail/course_detail_dialogs.h"
#include "new/pages/study/course/course_detail/course_detail_progress.h"
#include "new/pages/study/course/course_detail/course_detail_widgets.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "widget/dialog/desktop_dialog/task_completion_reminder.h"

namespace {

using CourseDetailChapterList = TwoLevelExpansionList<int, int>;
using SizeExtension::setWidth;

const QString kCourseSwitchRefused = QStringLiteral("视频加载中，请勿频繁切换");

// The lock lives in the application context, not in the page, so code elsewhere can read it
// through canSwitchTab(). True means that tabs may be switched.
struct CanSwitchTabState {
    bool value = true;
};

CanSwitchTabState& canSwitchTabState() {
    return AppContext::current("The video task's tab lock").state<CanSwitchTabState>();
}

// Registers the page's logic before the page base looks it up; a logic already registered by
// another course page is kept and used.
QWidget* registerCourseDetailLogic(const CoursesServices& courses,
                                   const CourseDetailPageServices& services, QWidget* parent) {
    ControllerRegistry::instance().putPermanent(std::make_shared<CourseDetailLogic>(
        std::make_shared<CourseDetailState>(*services.media.scheduler), courses.tasks, courses.http,
        courses.preferences, courses.navigation));
    // Handing the parent back lets this function run inside the base class's initialiser, ahead of
    // the base's own look-up.
    return parent;
}

// Both parameters are taken by value because a coroutine outlives the call that starts it;
// references could dangle after the first wait. The shared promise stays alive in the coroutine
// until the answer is in.
QCoro::Task<void> fulfilCourseGuard(QCoro::Task<bool> task,
                                    std::shared_ptr<QPromise<bool>> promise) {
    const bool value = co_await std::move(task);
    promise->addResult(value);
    promise->finish();
}

// The answer of `task` for the chapter list's guard.
QFuture<bool> courseGuardFuture(TaskSet& tasks, QCoro::Task<bool> task) {
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> answer = promise->future();
    tasks.start(fulfilCourseGuard(std::move(task), promise));
    return answer;
}

}  // namespace

bool canSwitchTab() {
    return canSwitchTabState().value;
}

// Set to false when the learner agrees to go on to the next task, and back to true when the goal
// is reached, on leaving and when the page is destroyed.
void setCanSwitchTab(bool value) {
    canSwitchTabState().value = value;
}

// The base is constructed before the members, so the logic is registered from `services` while it
// is still whole; moving it into services_ comes afterwards. Swapping these uses would register
// from an emptied object.
CourseDetailPage::CourseDetailPage(const CoursesServices& courses,
                                   CourseDetailPageServices services, QWidget* parent)
    : BasePageLess<CourseDetailLogic>(registerCourseDetailLogic(courses, services, parent)),
      courses_(courses),
      services_(std::move(services)) {
    // The first look-up starts the logic, which takes the main window's arguments.
    logic().start();
    // A starting value from the preference; _syncSelectedContent and the switch timer later set
    // the speed that suits the content.
    state().videoController->setSpeed(
        courses_.preferences.getDouble(QStringLiteral("courseVideoSpeed")));
    holdIdlePause();
    connect(&logic(), &CourseDetailLogic::updated, this, [this] { refreshCourse(); });
}

// Outdates a pending reload first, then lets the logic drop the selection and the player, and
// gives back the idle pause if it is still held.
CourseDetailPage::~CourseDetailPage() {
    cancelSwitchTimer();
    logic().clear();
    releaseIdlePause();
    // Whatever closes the page (its back action, a logout) ends the tab lock with it.
    setCanSwitchTab(true);
    // The logic is removed only while the registry still holds this very one, so a logic
    // registered by another page in the meantime stays in place.
    ControllerRegistry& registry = ControllerRegistry::instance();
    if (registry.find<CourseDetailLogic>().get() == &logic()) {
        registry.remove<CourseDetailLogic>();
    }
}

// Show events come again, for instance when a hidden page reappears; started_ limits the start-up
// to the first one.
void CourseDetailPage::showEvent(QShowEvent* event) {
    BasePageLess<CourseDetailLogic>::showEvent(event);
    if (started_) {
        return;
    }
    started_ = true;
    // Queued, so the logic becomes ready from the event loop once this show event has been
    // handled. With the page as context object, the call is dropped if the page is destroyed
    // first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            logic().ready();
            initStateAsync();
        },
        Qt::QueuedConnection);
}

void CourseDetailPage::initStateAsync() {}

QWidget* CourseDetailPage::onTitleWidget() {
    backButton_ = basePageBackButton([this] { onClickBack(); });
    return backButton_;
}

// Leaving involves pausing, saving and possibly dialogs, all of which are waited for, so it runs
// as a task and the click returns at once.
void CourseDetailPage::onClickBack() {
    courses_.tasks.start(_handleBackPressed());
}

QWidget* CourseDetailPage::onBuild() {
    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    // The course may have loaded before the body existed, and refreshCourse did nothing then; this
    // call makes up for it.
    refreshCourse();
    return body_;
}

// Needs both the body and the course header, which can arrive in either order, so it is called on
// building and on each updated(). Repeated calls are harmless.
void CourseDetailPage::refreshCourse() {
    if (!body_ || !state().courseHeader) {
        return;
    }
    // Adding the player to the layout makes body_ its parent, so later calls skip it. A player
    // that was given another parent meanwhile is brought back.
    if (PlayerVideoView* player = onVideoPlayer(); player && player->parentWidget() != body_) {
        body_->layout()->addWidget(player);
    }
}

// True for kSwitchGuardMs milliseconds after the last reload began; before the first switch there
// is no time stamp and nothing is refused.
bool CourseDetailPage::checkCannotChangeVideo() const {
    return lastSwitchTime_ && scheduler().nowMs() - *lastSwitchTime_ < kSwitchGuardMs;
}

bool CourseDetailPage::_isTaskContent(const CourseDetailContent& content) {
    return CourseDetailLogic::isTaskContent(content);
}

// Task content plays at normal speed whatever the learner prefers; the preference applies to all
// other content.
double CourseDetailPage::speedOf(const CourseDetailContent& content) const {
    return _isTaskContent(content)
               ? 1.0
               : courses_.preferences.getDouble(QStringLiteral("courseVideoSpeed"));
}

int CourseDetailPage::targetOf(const CourseDetailContent& content) const {
    return static_cast<int>(content.duxueTargetProgressRate);
}

// Looks at the player's position alone, so rewinding lowers it. _currentTaskProgressPercent also
// counts the saved and the server's progress.
double CourseDetailPage::livePercent() const {
    const PlayerVideoController& video = *state().videoController;
    return course_detail_progress::livePercent(video.position, video.duration);
}

int CourseDetailPage::_currentTaskProgressPercent() const {
    const PlayerVideoController& video = *state().videoController;
    const std::optional<CourseDetailContent>& selected = state().selectedContent;
    return course_detail_progress::currentTaskProgressPercent(
        selected ? &*selected : nullptr, video.position, video.duration, state().watchedProgress);
}

// With a target of 80, the player at 30 percent and 0.9 saved, the percent is 90 and leaving needs
// no question, although guardPick would ask because it goes by the live 30.
bool CourseDetailPage::_needConfirmBackForTask() const {
    const std::optional<CourseDetailContent>& selected = state().selectedContent;
    return selected && _isTaskContent(*selected) &&
           _currentTaskProgressPercent() < targetOf(*selected);
}

// Needs a selected content; callers check that first. The selection is a copy of the entry in the
// course data, so the status set here does not reach the chapter list until refreshChapterList
// carries it over.
void CourseDetailPage::markSelectedFinished() {
    state().selectedContent->duxueTaskStatus = JsonValue(nlohmann::ordered_json(1));
    logic().refreshChapterList();
}

// The controls hold a speed value of their own, apart from the player's, so callers give the
// player its speed separately. Before the player is built there are no controls and the call does
// nothing.
void CourseDetailPage::_setControlsSpeed(double speed) {
    if (auto controls = ControllerRegistry::instance().find<VideoPlayerControlsLogic>()) {
        controls->state.speed.set(speed);
    }
}

// The flag keeps pause and resume paired: the constructor and each reload call this, yet only one
// pause is outstanding at a time, and a single releaseIdlePause undoes it.
void CourseDetailPage::holdIdlePause() {
    if (!idlePauseHeld_) {
        idlePauseHeld_ = true;
        IdleTimeoutManager::instance().pause();
    }
}

void CourseDetailPage::releaseIdlePause() {
    if (idlePauseHeld_) {
        idlePauseHeld_ = false;
        IdleTimeoutManager::instance().resume();
    }
}

// Builds the player once, at the first call that finds a selection, and returns that same widget
// from then on. Later videos reach it through the controller's reload, not through a new widget.
PlayerVideoView* CourseDetailPage::onVideoPlayer() {
    const std::optional<CourseDetailContent>& selected = state().selectedContent;
    if (player_ || !selected) {
        return player_;
    }
    // Fixed at building time for the controls and the speed menu; when the selection changes,
    // _syncSelectedContent updates both through setTask.
    const bool isTask = _isTaskContent(*selected);
    PlayerVideoController* controller = state().videoController.get();
    VideoPlayerControlsSettings settings;
    settings.isTask = isTask;
    settings.controller = controller;
    settings.isFullScreen = state().fullScreen.value();
    settings.onComplete = [this] { onVideoComplete(); };
    settings.onFullScreen = [this](PlayerVideoController* video) {
        onVideoFullScreenButton(video->isFullScreen);
    };
    controls_ = new VideoPlayerControlsComponent(settings, scheduler(), *services_.media.tasks,
                                                 buildNextButton());
    speedMenu_ = new VideoSpeedComponent(courses_.preferences, controller, isTask);
    speedMenu_->setCornerOffset(qRound(setWidth(30)), qRound(setWidth(30)));
    QWidget* placeholder = nullptr;
    if (state().videoCoverUrl.isEmpty()) {
        placeholder = new DesktopVideoPlaceholder;
    } else {
        ImageItem::Options cover;
        cover.fit = BoxFit::cover;
        placeholder = new ImageItem(state().videoCoverUrl, cover);
    }
    player_ = videoPlayer(*services_.media.tasks, selected->mp4Url, controller, placeholder,
                          VideoFit::contain, isTask, {controls_, speedMenu_}, nullptr,
                          services_.media.engines);
    return player_;
}

QWidget* CourseDetailPage::buildNextButton() {
    auto* image = new ImageItem(QStringLiteral("assets/image/study/coursefull_ic_next.png"),
                                setWidth(24), setWidth(24));
    // During a task the button opens a dialog instead of moving on. Otherwise the chapter list is
    // asked for its next item, if a list exists.
    nextButton_ = onCustomClick(image, [this] {
        const std::optional<CourseDetailContent>& selected = state().selectedContent;
        if (selected && _isTaskContent(*selected)) {
            showPassTaskDialog();
        } else if (TwoLevelExpansionListState* list = state().chapterList) {
            (void)list->selectNext();
        }
    });
    return nextButton_;
}

// Builds the chapter list of the selected teacher, or returns null when that index is outside the
// course data. The list is keyed by plain chapter and content indices, and its rows look the data
// up again when drawn.
TwoLevelExpansionListState* CourseDetailPage::onChapter() {
    const auto& data = state().courseData;
    const int teacher = state().selectTeacher.value();
    if (teacher < 0 || teacher >= static_cast<int>(data.size())) {
        return nullptr;
    }
    const auto& chapters = data[static_cast<size_t>(teacher)].courseChapterList;
    std::vector<int> groups;
    std::vector<std::vector<int>> items;
    TwoLevelExpansionListState::Options options;
    const std::optional<CourseDetailContent>& selected = state().selectedContent;
    bool opened = false;
    for (int c = 0; c < static_cast<int>(chapters.size()); ++c) {
        groups.push_back(c);
        std::vector<int> contents;
        const auto& list = chapters[static_cast<size_t>(c)].courseContents;
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            contents.push_back(i);
            // The same content id may occur more than once; `opened` makes the first occurrence
            // the one that is initially selected.
            if (!opened && selected &&
                list[static_cast<size_t>(i)].contentId == selected->contentId) {
                options.initialPrimaryIndex = c;
                options.initialSecondaryIndex = i;
                opened = true;
            }
        }
        items.push_back(std::move(contents));
    }
    options.frame.borderColor = QColor::fromRgba(0xFFE1E4E6);
    options.frame.radius = setWidth(5);
    options.frame.itemMargin = QMarginsF(0, setWidth(6), 0, setWidth(6));
    const std::shared_ptr<CourseDetailLogic> logic =
        ControllerRegistry::instance().find<CourseDetailLogic>();
    CourseDetailState* current = &state();
    // The rows read the course as it is when they are drawn: a finished task shows at once.
    const auto chapterAt = [current,
                            teacher](int c) -> const GetCourseWithRegionDataCourseChapterList* {
        // The course data may have been replaced since the list was built, so the indices are
        // checked again. A negative teacher was ruled out above.
        const auto& entries = current->courseData;
        if (teacher >= static_cast<int>(entries.size())) {
            return nullptr;
        }
        const auto& list = entries[static_cast<size_t>(teacher)].courseChapterList;
        return c >= 0 && c < static_cast<int>(list.size()) ? &list[static_cast<size_t>(c)]
                                                           : nullptr;
    };
    CourseDetailChapterList::Builders builders;
    builders.primaryItemBuilder = [chapterAt](const int& c, bool expanded) -> QWidget* {
        const auto* chapter = chapterAt(c);
        return chapter ? course_detail_widgets::chapterHeader(*chapter, expanded) : new QWidget;
    };
    builders.secondaryItemBuilder = [chapterAt](const int&, int c, int i,
                                                bool isSelected) -> QWidget* {
        const auto* chapter = chapterAt(c);
        if (!chapter || i >= static_cast<int>(chapter->courseContents.size())) {
            return new QWidget;
        }
        // Numbers run on across chapters: with three contents in the first chapter, the second
        // content of the second chapter starts at 2 and becomes 5. The earlier chapters exist
        // because chapter c was just found.
        int number = i + 1;
        for (int earlier = 0; earlier < c; ++earlier) {
            number += static_cast<int>(chapterAt(earlier)->courseContents.size());
        }
        return course_detail_widgets::chapterItem(chapter->courseContents[static_cast<size_t>(i)],
                                                  number, isSelected);
    };
    // The guard answers through a future, since it may have to wait for the learner's reply in a
    // dialog.
    builders.canSelectSecondaryItem = [this](const int&, int c, int i) {
        return canSelectItem(c, i);
    };
    builders.onSecondaryItemSelected = [this](const int&, int c, int i) {
        courses_.tasks.start(switchToPicked(c, i));
    };
    auto* list = new CourseDetailChapterList(std::move(groups), std::move(items),
                                             std::move(builders), options);
    // The state holds the list through a QPointer, which turns null when the widget is destroyed;
    // users of chapterList therefore test it first.
    state().chapterList = list;
    return list;
}

// The indices are ignored because the answer depends on the content being left, not on the one
// picked.
QFuture<bool> CourseDetailPage::canSelectItem(int, int) {
    return courseGuardFuture(courses_.tasks, guardPick());
}

// Decides whether the current content may be left. An unfinished task needs the learner's consent;
// a task at its target is marked finished, and then only the guard period can refuse.
QCoro::Task<bool> CourseDetailPage::guardPick() {
    QPointer<CourseDetailPage> self(this);
    const std::optional<CourseDetailContent>& selected = state().selectedContent;
    // Until the duration is known the live percent is 0 and would raise the question for a video
    // that has not loaded, so the task check is skipped.
    if (selected && _isTaskContent(*selected) && state().videoController->duration > 0) {
        // With a target of 80 and a 60 s video, 45 s gives 75 and asks; 48 s gives 80 and goes on
        // to mark the task finished.
        if (livePercent() < targetOf(*selected)) {
            const bool leave =
                co_await course_detail_dialogs::askToLeaveUnfinishedTask(QStringLiteral("切换"));
            // A page closed while the dialog was open answers false. Consent skips the guard
            // period here, but switchToPicked tests it again.
            co_return self&& leave;
        }
        markSelectedFinished();
    }
    if (checkCannotChangeVideo()) {
        toastUtils().show(kCourseSwitchRefused);
        co_return false;
    }
    co_return true;
}

// Opens a switch: the flag refuses other picks, and a reload still pending from an earlier switch
// is outdated so that it cannot load the wrong video. The flag stays set, so the caller must go on
// to startSwitchTimer or clear it itself.
QCoro::Task<void> CourseDetailPage::beginSwitch() {
    QPointer<CourseDetailPage> self(this);
    isSwitchingVideo_ = true;
    cancelSwitchTimer();
    PlayerVideoController& video = *state().videoController;
    if (video.isPlaying()) {
        co_await video.pause();
        co_await mediaDelay(scheduler(), 150, this);
    }
}

QCoro::Task<void> CourseDetailPage::switchToPicked(int chapter, int item) {
    clog(QStringLiteral("onSecondaryItemClick ---"));
    // Time may have passed since the guard answered, and the guard does not look at
    // isSwitchingVideo_, so both conditions are tested before anything changes.
    if (isSwitchingVideo_ || checkCannotChangeVideo()) {
        toastUtils().show(kCourseSwitchRefused);
        co_return;
    }
    QPointer<CourseDetailPage> self(this);
    // Saving works on the selected content and the player's position, so it has to come before the
    // selection moves; otherwise the old position would be stored under the new content.
    const bool prepared = co_await prepareSwitch();
    if (!self || !prepared) {
        co_return;
    }
    _syncSelectedContent(chapter, item, state().selectTeacher.value());
    co_await reloadSelected();
}

QCoro::Task<void> CourseDetailPage::switchTeacher(int teacher) {
    QPointer<CourseDetailPage> self(this);
    const std::optional<CourseDetailContent>& selected = state().selectedContent;
    // Without a duration the live percent is 0, so a task with a target above 0 asks here even
    // before its video has loaded.
    if (selected && _isTaskContent(*selected) && livePercent() < targetOf(*selected)) {
        const bool leave =
            co_await course_detail_dialogs::askToLeaveUnfinishedTask(QStringLiteral("切换"));
        if (!self || !leave) {
            co_return;
        }
    }
    if (isSwitchingVideo_ || checkCannotChangeVideo()) {
        toastUtils().show(kCourseSwitchRefused);
        co_return;
    }
    const bool prepared = co_await prepareSwitch();
    if (!self || !prepared) {
        co_return;
    }
    const auto& data = state().courseData;
    if (teacher < 0 || teacher >= static_cast<int>(data.size())) {
        // prepareSwitch has set the flag and no reload will follow on this path; left set, it
        // would refuse later picks.
        isSwitchingVideo_ = false;
        co_return;
    }
    state().selectTeacher.set(teacher);
    const auto& chapters = data[static_cast<size_t>(teacher)].courseChapterList;
    // Keeps the learner's place under the new teacher where it exists and falls back to the first
    // entry where it doesn't: chapter index 4 among three chapters becomes 0, and content index 2
    // among two contents becomes 0.
    const int chapter =
        state().primaryIndex < static_cast<int>(chapters.size()) ? state().primaryIndex : 0;
    const int contents =
        chapters.empty()
            ? 0
            : static_cast<int>(chapters[static_cast<size_t>(chapter)].courseContents.size());
    const int item = state().secondaryIndex < contents ? state().secondaryIndex : 0;
    _syncSelectedContent(chapter, item, teacher);
    co_await reloadSelected();
}

// Saves while the old selection and position still stand, then opens the switch. False means that
// the page is gone; after true, isSwitchingVideo_ is set and the caller has to see the switch
// through.
QCoro::Task<bool> CourseDetailPage::prepareSwitch() {
    QPointer<CourseDetailPage> self(this);
    co_await logic().saveCurrentVideoProgress();
    if (!self) {
        co_return false;
    }
    co_await beginSwitch();
    co_return static_cast<bool>(self);
}

QCoro::Task<void> CourseDetailPage::reloadSelected() {
    QPointer<CourseDetailPage> self(this);
    // prepareSwitch has already paused the player, but it may be playing again by now, so it is
    // stopped once more before the reload.
    if (state().videoController->isPlaying()) {
        co_await state().videoController->pause();
        co_await mediaDelay(scheduler(), 100, this);
        if (!self) {
            co_return;
        }
    }
    startSwitchTimer(state().selectedContent ? state().selectedContent->mp4Url : QString());
}

// Only the newest timer acts. If this one gets generation 5 and a cancel or another start raises
// the counter to 6, its callback sees the difference and returns.
void CourseDetailPage::startSwitchTimer(QString url) {
    const int generation = ++switchTimerGeneration_;
    scheduler().singleShot(50, this, [this, generation, url = std::move(url)] {
        if (generation != switchTimerGeneration_) {
            return;
        }
        // Stamped when the reload begins, not at the click, so the guard period covers the loading
        // of the new video.
        lastSwitchTime_ = scheduler().nowMs();
        const double speed = state().selectedContent ? speedOf(*state().selectedContent) : 1.0;
        _setControlsSpeed(speed);
        // finishVideo releases the idle pause at the end of a video, so it is taken again for the
        // next one.
        holdIdlePause();
        courses_.tasks.start(state().videoController->reload(url, speed));
        // The reload was started but not waited for; from here the guard period alone holds back
        // further switches.
        isSwitchingVideo_ = false;
    });
}

// Leaves isSwitchingVideo_ untouched. The outdated callback will no longer clear it, so during a
// switch a new timer or an explicit reset has to.
void CourseDetailPage::cancelSwitchTimer() {
    ++switchTimerGeneration_;
}

// Moves the selection and everything that depends on it, but does not load the video; callers
// start the reload themselves. A position outside the course leaves no content selected.
void CourseDetailPage::_syncSelectedContent(int chapter, int item, int teacher, bool isAutoSwitch) {
    const CourseDetailContent* content = logic().contentAt({teacher, chapter, item});
    clog(QStringLiteral("_syncSelectedContent: teacherIndex=") + QString::number(teacher) +
         QStringLiteral(", primaryIndex=") + QString::number(chapter) +
         QStringLiteral(", secondaryIndex=") + QString::number(item) +
         QStringLiteral(", contentName=") + (content ? content->contentName : QString()) +
         QStringLiteral("，contentStatus=") +
         (content ? QString::fromStdString(content->duxueTaskStatus.json().dump()) : QString()));
    state().selectTeacher.set(teacher);
    state().primaryIndex = chapter;
    state().secondaryIndex = item;
    state().selectedContent = content ? std::optional<CourseDetailContent>(*content) : std::nullopt;
    if (content) {
        const double speed = speedOf(*content);
        state().videoController->setSpeed(speed);
        _setControlsSpeed(speed);
        const bool isTask = _isTaskContent(*content);
        if (controls_) {
            controls_->setTask(isTask);
        }
        if (speedMenu_) {
            speedMenu_->setTask(isTask);
        }
    }
    // Sent after all the fields are set, so receivers see a consistent selection. It can also
    // build the player if this is the first selection.
    emit logic().updated();
    QMetaObject::invokeMethod(
        this,
        [this, chapter, item, isAutoSwitch] {
            // Read when the queued call runs, not captured earlier, so a list rebuilt in response
            // to updated() is the one that gets the selection.
            TwoLevelExpansionListState* list = state().chapterList;
            if (!list) {
                return;
            }
            if (isAutoSwitch) {
                list->selectItemOnly(chapter, item);
            } else {
                (void)list->selectItem(chapter, item);
            }
        },
        Qt::QueuedConnection);
}

// Needs a selected content. The detail id is copied before the wait, so a later change of
// selection does not affect the request.
QCoro::Task<std::optional<JsonValue>> CourseDetailPage::askTaskService(int progressRate) {
    const int64_t detailId = state().selectedContent->duxueStudentTaskDetailId;
    auto pending = desktopShellCalls().taskCompletionReminder(detailId, progressRate, 0);
    co_return co_await std::move(pending);
}

void CourseDetailPage::onVideoComplete() {
    courses_.tasks.start(finishVideo());
}

QCoro::Task<void> CourseDetailPage::finishVideo() {
    QPointer<CourseDetailPage> self(this);
    clog(QStringLiteral("视频播放完成"));
    // Nothing plays any more, so the idle timeout may count again until another video is loaded.
    releaseIdlePause();
    co_await logic().saveCurrentVideoProgress();
    if (!self || !state().selectedContent) {
        co_return;
    }
    clog(QString::fromStdString(state().selectedContent->toJson().dump()));
    if (!_isTaskContent(*state().selectedContent)) {
        co_return;
    }
    // Playing to the end counts as finishing the task, without comparing the percent with its
    // target.
    markSelectedFinished();
    const PlayerVideoController& video = *state().videoController;
    const double fraction =
        video.duration > 0
            ? std::clamp(static_cast<double>(video.position) / static_cast<double>(video.duration),
                         0.0, 1.0)
            : 0.0;
    // Rounded to a whole percent: 59,800 ms of 60,000 ms is 99.67 and is reported as 100.
    const int percent = static_cast<int>(dart::roundHalfAwayFromZero(fraction * 100));
    const std::optional<JsonValue> answer = co_await askTaskService(percent);
    if (!self || !answer) {
        co_return;
    }
    const std::optional<TaskReminderReply> reply = TaskReminderReply::read(answer->json());
    if (!reply || !reply->scoreReachesTarget) {
        co_return;
    }
    desktopShellCalls().refreshTasks();
    setCanSwitchTab(true);
    // With a target count of 3, two completed offers to continue, while three completed leads to
    // the reward if the whole student task is done.
    if (reply->targetCount > reply->completeCount) {
        // The dialog's callback may run after the page is gone, hence the QPointer instead of
        // `this`.
        course_detail_dialogs::showSectionDoneDialog([self] {
            if (self) {
                self->courses_.tasks.start(self->_continueToNextUnfinishedTask());
                setCanSwitchTab(false);
            }
        });
    } else if (reply->studentTaskComplete) {
        // Remembered so that leaving the page later does not show the reward a second time.
        rewardShown_ = true;
        courses_.tasks.start(course_detail_dialogs::showRewardDialog(reply->taskPoint.value_or(0)));
    }
}

QCoro::Task<void> CourseDetailPage::_continueToNextUnfinishedTask() {
    QPointer<CourseDetailPage> self(this);
    if (state().courseData.empty()) {
        co_return;
    }
    const CourseContentPosition current{state().selectTeacher.value(), state().primaryIndex,
                                        state().secondaryIndex};
    // The search goes from the start of the course and leaves out the current place, so the target
    // can lie before it.
    const std::optional<CourseContentPosition> target = logic().firstTaskContent(current);
    if (!target) {
        toastUtils().show(QStringLiteral("恭喜！已完成所有学习任务"));
        co_return;
    }
    // The target was just found in the same course data with no wait in between, which is why the
    // content is used below without a null check.
    const CourseDetailContent* content = logic().contentAt(*target);
    clog(QStringLiteral("找到下一个未完成任务: teacherIndex=") + QString::number(target->teacher) +
         QStringLiteral(", chapterIndex=") + QString::number(target->chapter) +
         QStringLiteral(", contentIndex=") + QString::number(target->content) +
         QStringLiteral(", contentName=") + content->contentName);
    clog(QStringLiteral("跳转到下一个未完成任务: teacherIndex=") +
         QString::number(target->teacher) + QStringLiteral(", 第") +
         QString::number(target->chapter + 1) + QStringLiteral("章 第") +
         QString::number(target->content + 1) + QStringLiteral("节"));
    // A switch under way ends first; the selection then moves with the video.
    while (isSwitchingVideo_ || checkCannotChangeVideo()) {
        // During a switch the end is unknown, so it looks again every 50 ms; otherwise it sleeps
        // for the rest of the guard period. If that were 1000 ms with 300 ms gone, it would wait
        // 700 ms. The minimum of 1 avoids a zero or negative delay.
        const qint64 wait =
            lastSwitchTime_ && !isSwitchingVideo_
                ? std::max<qint64>(1, kSwitchGuardMs - (scheduler().nowMs() - *lastSwitchTime_))
                : 50;
        co_await mediaDelay(scheduler(), wait, this);
        if (!self) {
            co_return;
        }
    }
    // Must precede _syncSelectedContent, which replaces the content that this progress belongs to.
    co_await logic().saveCurrentVideoProgress();
    if (!self) {
        co_return;
    }
    _syncSelectedContent(target->chapter, target->content, target->teacher, true);
    co_await beginSwitch();
    if (!self) {
        co_return;
    }
    startSwitchTimer(state().selectedContent ? state().selectedContent->mp4Url : QString());
    _setControlsSpeed(1.0);
}

void CourseDetailPage::onVideoFullScreenButton(bool isFullScreen) {
    state().fullScreen.set(isFullScreen);
    emit logic().updated();
    // Esc lands on whichever widget of the window holds the focus (a control over the video,
    // or the window itself), and the window's own content may take it on its way up.
    if (isFullScreen) {
        // A filter on the application sees the events of all its objects, so it is installed just
        // for the time in full screen and eventFilter narrows them down.
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
    scheduler().singleShot(isFullScreen ? 0 : 200, this,
                           [this, isFullScreen] { upFullScreen(isFullScreen); });
}

bool CourseDetailPage::eventFilter(QObject* watched, QEvent* event) {
    const bool escape = event->type() == QEvent::KeyPress &&
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    const auto* widget = qobject_cast<QWidget*>(watched);
    // A key press can arrive at the native window or at a widget inside it, and both count.
    // Dialogs with a window of their own keep their Esc.
    const bool inThisWindow =
        watched == window()->windowHandle() || (widget && widget->window() == window());
    if (escape && inThisWindow && state().fullScreen.value() && controls_ && isVisible()) {
        controls_->logic().clickFullScreen();
        // The key is consumed here, so nothing else in the window reacts to the same press.
        return true;
    }
    return BasePageLess<CourseDetailLogic>::eventFilter(watched, event);
}

// Pauses, saves, reports the task and asks for consent, in that order, before closing.
// isHandlingBack_ swallows further presses during these waits.
QCoro::Task<void> CourseDetailPage::_handleBackPressed() {
    if (isHandlingBack_) {
        co_return;
    }
    isHandlingBack_ = true;
    QPointer<CourseDetailPage> self(this);
    if (state().videoController->isPlaying()) {
        co_await state().videoController->pause();
        if (!self) {
            co_return;
        }
    }
    co_await logic().saveCurrentVideoProgress();
    if (!self) {
        co_return;
    }
    // Comes before the question because it marks a task that reached its target as finished and
    // may show the reward.
    co_await _checkTaskCompleteAndShowReward();
    if (!self) {
        co_return;
    }
    const bool leave = co_await _confirmBackIfNeeded();
    if (!self) {
        co_return;
    }
    // Cleared before the answer is looked at, so a learner who chooses to stay can press back
    // again.
    isHandlingBack_ = false;
    if (!leave) {
        co_return;
    }
    setCanSwitchTab(true);
    if (state().fromTaskPage) {
        ones().back();
    } else {
        GetExtension::backAuto();
    }
}

QCoro::Task<void> CourseDetailPage::_checkTaskCompleteAndShowReward() {
    QPointer<CourseDetailPage> self(this);
    const std::optional<CourseDetailContent>& selected = state().selectedContent;
    if (!selected || !_isTaskContent(*selected)) {
        co_return;
    }
    // Percent and result are fixed before the wait, since the selection and the player may change
    // while the service answers.
    const int percent = _currentTaskProgressPercent();
    const bool reached = percent >= targetOf(*selected);
    const std::optional<JsonValue> answer = co_await askTaskService(percent);
    if (!self || !state().selectedContent) {
        co_return;
    }
    // Marked finished even when the service gave no answer; the steps below need a reply.
    if (reached) {
        markSelectedFinished();
    }
    const std::optional<TaskReminderReply> reply =
        answer ? TaskReminderReply::read(answer->json()) : std::nullopt;
    if (!reached || !reply || reply->targetCount > reply->completeCount) {
        co_return;
    }
    desktopShellCalls().refreshTasks();
    setCanSwitchTab(true);
    if (reply->studentTaskComplete && !rewardShown_) {
        rewardShown_ = true;
        co_await course_detail_dialogs::showRewardDialog(reply->taskPoint.value_or(0));
    }
}

// Asks only about a task below its target, judged by the greatest of the live, saved and server
// progress.
QCoro::Task<bool> CourseDetailPage::_confirmBackIfNeeded() {
    if (!_needConfirmBackForTask()) {
        co_return true;
    }
    co_return co_await course_detail_dialogs::askToLeaveUnfinishedTask(QStringLiteral("退出"));
}
