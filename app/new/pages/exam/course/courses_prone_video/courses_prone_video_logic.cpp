/*
 * Holds the pager's list of videos with one player controller for each, and decides which one
 * plays. The list comes from the route's argument or, failing that, from a request, and both ways
 * end in initPageController followed by the updated signal. After that pageChanged moves playback,
 * the title and the stored position to the new page. Speed is a single value in the state, copied
 * to the controllers and kept in the preferences.
 */
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_logic.h"

#include <algorithm>

#include <QCoroFuture>
#include <QPointer>

#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "generated/json/base/dart_number.h"
#include "http/http_manager.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/dialog/dialog_course_list.h"
#include "new/dialog/dialog_video_sliding_prompt.h"
#include "new/pages/exam/course/courses_prone/courses_prone_logic.h"
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_arguments.h"
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_item_logic.h"
#include "utils/toast_utils.h"

QString coursesProneSpeedText(double speed) {
    return dart::doubleToString(speed);
}

CoursesProneVideoLogic::CoursesProneVideoLogic(std::shared_ptr<CoursesProneVideoState> state,
                                               MediaScheduler& scheduler, TaskSet& tasks,
                                               SpUtil& preferences)
    : state_(std::move(state)), scheduler_(scheduler), tasks_(tasks), preferences_(preferences) {}

void CoursesProneVideoLogic::onInit() {
    const QVariant& arguments = arguments_;
    // Read first, because initPageController copies the speed into each controller it makes.
    state_->speed = preferences_.getDouble(PreferenceKeys::courseVideoSpeed);
    state_->speedImage.set(speedPicture());
    if (arguments.canConvert<CoursesProneVideoArguments>()) {
        const auto opened = arguments.value<CoursesProneVideoArguments>();
        // The index and the contents must both be set before initPageController, which uses them
        // to pick the title and the video that starts by itself.
        state_->index.set(opened.index);
        state_->courseContents = opened.contents;
        preferences_.putInt(PreferenceKeys::lastCourseSelectionAdvisoriesIndex, opened.index);
        initPageController();
        // The page's frame is made before its controller starts.
        emit updated();
        return;
    }
    tasks_.start(loadCourse());
}

// Fetches the course and opens the pager at the last position stored. If the logic has gone, no
// success was reported or the course is empty, it stops without emitting updated.
QCoro::Task<> CoursesProneVideoLogic::loadCourse() {
    QPointer<CoursesProneVideoLogic> self(this);
    QVRequestOptions options;
    options.data = [](DataBuild& data) {
        data.put(QStringLiteral("courseId"), kCoursesProneCourseId);
        data.put(QStringLiteral("needProcess"), false);
    };
    bool answered = false;
    QVSuccess<GetCourseModel> success;
    success.onSuccess = [self, &answered](const GetCourseModel& model) {
        // The reply may come after the logic is gone, so this is checked before the state is
        // touched.
        if (!self) {
            return;
        }
        answered = true;
        const auto contents = coursesProneContents(model);
        self->state_->courseContents.insert(self->state_->courseContents.end(), contents.begin(),
                                            contents.end());
    };
    auto loading = HttpManager::instance().getRequest<GetCourseModel>(
        QStringLiteral("nuvoPay/zelTestCourseV2/getCourse.do"), std::move(options),
        std::move(success));
    co_await std::move(loading);
    if (!self || !answered || state_->courseContents.empty()) {
        co_return;
    }
    // A position stored for a longer course shows its last video.
    const int64_t stored = preferences_.getInt(PreferenceKeys::lastCourseSelectionAdvisoriesIndex);
    // With 5 videos a stored 7 becomes 4 and a negative value becomes 0. The empty check above
    // matters here, as std::clamp needs its upper bound to be no lower than 0.
    state_->index.set(
        int(std::clamp<int64_t>(stored, 0, int64_t(state_->courseContents.size()) - 1)));
    initPageController();
    emit updated();
}

// Makes one controller per video at the same position in both lists, a pairing that pageChanged
// relies on. Clearing the list destroys the former controllers, and the item states' QPointers to
// them turn null.
void CoursesProneVideoLogic::initPageController() {
    state_->controllerList.clear();
    const int shown = state_->index.value();
    for (int i = 0; i < int(state_->courseContents.size()); ++i) {
        if (i == shown) {
            state_->title.set(state_->courseContents[size_t(i)].contentName);
        }
        auto controller = std::make_unique<PlayerVideoController>(scheduler_);
        controller->speed = state_->speed;
        // Only the shown video may start by itself; the others wait for pageChanged.
        controller->autoPlay = i == shown;
        state_->controllerList.push_back(std::move(controller));
    }
    state_->pageController = std::make_unique<CardSwiperController>();
}

void CoursesProneVideoLogic::onReady() {
    DialogVideoSlidingPrompt::showOnce(preferences_);
}

void CoursesProneVideoLogic::pageChanged(int page) {
    const QString shownTag = QString::number(state_->index.value());
    // The lookup uses the index as it stood before this call, so it has to come before the index
    // is set. No item is found if that page was never built.
    if (const auto item =
            ControllerRegistry::instance().find<CoursesProneVideoItemLogic>(shownTag)) {
        tasks_.start(item->hideWordCharacterPractice());
    }
    state_->index.set(page);
    preferences_.putInt(PreferenceKeys::lastCourseSelectionAdvisoriesIndex, page);
    // With page 2 of four, controller 2 plays while 0, 1 and 3 are paused. autoPlay is changed
    // too, so a video that becomes ready later follows the same choice.
    for (int i = 0; i < int(state_->controllerList.size()); ++i) {
        PlayerVideoController& controller = *state_->controllerList[size_t(i)];
        if (i == page) {
            state_->title.set(state_->courseContents.at(size_t(i)).contentName);
            controller.autoPlay = true;
            tasks_.start(controller.play());
        } else {
            controller.autoPlay = false;
            tasks_.start(controller.pause());
        }
    }
}

bool CoursesProneVideoLogic::next() {
    // With 5 videos, index 3 moves on to 4 and index 4 answers false. An empty list also answers
    // false, since 0 >= -1.
    if (state_->index.value() >= int(state_->courseContents.size()) - 1) {
        return false;
    }
    state_->index.set(state_->index.value() + 1);
    jumpToPage(state_->index.value());
    return true;
}

void CoursesProneVideoLogic::jumpToPage(int page) {
    // There is no page controller until the list has been set up; a call before that does nothing.
    if (state_->pageController) {
        state_->pageController->move(page);
    }
}

QString CoursesProneVideoLogic::speedPicture() const {
    for (const auto& [value, picture] : state_->speedMap) {
        if (value == state_->speed) {
            return picture;
        }
    }
    // A speed that matches no entry gets the second entry's picture, the same entry from which
    // speed() steps on. The map therefore needs at least two entries.
    return state_->speedMap.at(1).second;
}

// Changes the state, the button's picture and the stored preference, but not the players; setSpeed
// passes the new value on to them.
void CoursesProneVideoLogic::speed() {
    const auto& cycle = state_->speedMap;
    auto current = std::find_if(cycle.begin(), cycle.end(),
                                [this](const auto& entry) { return entry.first == state_->speed; });
    // A speed off the cycle steps on as from normal speed.
    if (current == cycle.end()) {
        current = cycle.begin() + 1;
    }
    // Wraps from the last entry back to the first. An unknown speed counts as the entry at
    // position 1 and so goes on to the one at position 2, if there is one.
    const auto following = std::next(current) == cycle.end() ? cycle.begin() : std::next(current);
    state_->speed = following->first;
    state_->speedImage.set(following->second);
    preferences_.putDouble(PreferenceKeys::courseVideoSpeed, state_->speed);
}

void CoursesProneVideoLogic::setSpeed() {
    speed();
    toastUtils().show(QStringLiteral("倍速已切换到") + coursesProneSpeedText(state_->speed) +
                      QStringLiteral("x"));
    // Videos that are not showing get the speed as well, so turning the page does not change it.
    for (const auto& controller : state_->controllerList) {
        controller->setSpeed(state_->speed);
    }
}

// Waits for the course sheet and jumps to the position it returns. An invalid answer means that
// nothing was chosen, and the pager stays where it is.
QCoro::Task<> CoursesProneVideoLogic::showCourseDialog() {
    QPointer<CoursesProneVideoLogic> self(this);
    QFuture<QVariant> closed = DialogUtil::showDialogBottom(
        new DialogCourseList(state_->courseContents, state_->index.value()));
    const QVariant chosen = co_await closed;
    if (!self || !chosen.isValid() || !state_->pageController) {
        co_return;
    }
    // The index is not set here; it is left to pageChanged, which also moves playback and stores
    // the position.
    state_->pageController->jump(chosen.toInt());
}
