/*
 * Runs the overlay of a course video: the page's settings are copied into shared state, player
 * events and clicks update its observable values, and the page's callbacks are called afterwards.
 * setUp has to come before onReady, which registers this object as listener on the controller that
 * setUp stored. The controls and the speed menu hold no pointer to each other but meet through the
 * controller registry: the controls close or toggle the menu, and the menu writes a chosen speed
 * back. Seek and play calls are started on the task set without waiting for their end.
 */
#include "new/component/video_player_controls/video_player_controls_logic.h"

#include <algorithm>

#include "config/font_config.h"
#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/utils/sp_util.h"
#include "manager/idle_timeout_manager.h"
#include "utils/clog.h"
#include "widget/text/custom_text.h"

namespace {

// The menu's logic is looked up on each call, so with none registered this simply does nothing.
void closeSpeedMenu() {
    if (auto speed = ControllerRegistry::instance().find<VideoSpeedLogic>()) {
        speed->hindSpeed();
    }
}

}  // namespace

void showPassTaskDialog() {
    CustomText::Options look;
    // The message is far longer than one line of the 320 wide dialog, so it wraps instead of being
    // cut.
    look.softWrap = true;
    look.ellipsis = false;
    auto* text = new CustomText(
        QStringLiteral("当前为待完成学习任务，跳过、倍速、拖拽快进不计入有效时长，请完整正常观看，"
                       "完成学习任务。"),
        font_config::textStyle(font_config::kNormalWeight, 14), look);
    BaseDialogDesktopOptions options;
    options.title = QStringLiteral("提示");
    options.centerTitle = false;
    options.width = 320;
    options.showBottomAction = true;
    DialogOptions shown;
    shown.tag = QStringLiteral("pass_task_dialog");
    showDialogKX(new BaseDialogDesktopBuilder(text, options), shown);
}

void VideoPlayerControlsLogic::setUp(const VideoPlayerControlsSettings& settings) {
    state.controller = settings.controller;
    // Assumes a playing video with visible controls until the listener events report otherwise.
    state.isPlaying.set(true);
    state.showControls.set(true);
    state.isFullScreen.set(settings.isFullScreen);
    state.onClickPlayer = settings.onClickPlayer;
    state.onFullScreen = settings.onFullScreen;
    state.onComplete = settings.onComplete;
    state.onPause = settings.onPause;
    state.onProgress = settings.onProgress;
    state.clickHideControls = true;
}

void VideoPlayerControlsLogic::onReady() {
    if (!state.controller) {
        return;
    }
    state.controller->listener = this;
    const double speed = state.controller->speed;
    clog(QStringLiteral("video controls speed: ") + QString::number(speed));
    // An exact match is required: a controller speed of 1.25 is not among the options, so
    // state.speed keeps the value it had.
    if (std::find(state.speedOptions.begin(), state.speedOptions.end(), speed) !=
        state.speedOptions.end()) {
        state.speed.set(speed);
    }
    if (state.controller->isReloaded) {
        controlsStartTimer(true);
    }
}

void VideoPlayerControlsLogic::onClose() {
    // Orientation requests do nothing on the desktop.
    cancelHideControlsTimer();
    // Unregisters only itself. If another listener has been set on the controller since, clearing
    // it would cut that one off from the player's events.
    if (state.controller && state.controller->listener == this) {
        state.controller->listener = nullptr;
    }
}

void VideoPlayerControlsLogic::showControls() {
    if (state.clickHideControls) {
        state.showControls.set(true);
    }
}

void VideoPlayerControlsLogic::onEnter() {
    showControls();
    cancelHideControlsTimer();
}

void VideoPlayerControlsLogic::onExit() {
    switchControls();
}

// Flips the visibility. Hiding also closes the speed menu, which would otherwise stay open without
// its controls, and stops a pending hide.
void VideoPlayerControlsLogic::switchControls() {
    if (!state.clickHideControls) {
        return;
    }
    state.showControls.set(!state.showControls.value());
    if (state.showControls.value()) {
        controlsStartTimer();
    } else {
        closeSpeedMenu();
        cancelHideControlsTimer();
    }
}

// Stops the timer but keeps the object, which controlsStartTimer reuses.
void VideoPlayerControlsLogic::cancelHideControlsTimer() {
    if (state.hideControlsTimer) {
        state.hideControlsTimer->stop();
    }
}

// Only a reload forces the hide; the other callers arm nothing.
void VideoPlayerControlsLogic::controlsStartTimer(bool forcedDisplay) {
    if (!forcedDisplay) {
        return;
    }
    cancelHideControlsTimer();
    if (!state.hideControlsTimer) {
        state.hideControlsTimer = scheduler_.createRepeating();
    }
    state.hideControlsTimer->start(std::chrono::milliseconds(forcedHideMs), [this] {
        // The timer repeats, so its first tick stops it; otherwise the controls would be hidden
        // again every 4000 ms.
        cancelHideControlsTimer();
        state.showControls.set(false);
        closeSpeedMenu();
    });
}

void VideoPlayerControlsLogic::onPlay() {
    // Ends the replay state, so the next clickPlayer toggles playback without jumping to the
    // start.
    state.isComplete = false;
    state.isPlaying.set(true);
    controlsStartTimer();
}

void VideoPlayerControlsLogic::onPause() {
    state.isPlaying.set(false);
    showControls();
    cancelHideControlsTimer();
    if (state.onPause) {
        state.onPause();
    }
}

void VideoPlayerControlsLogic::onComplete() {
    // Remembered for clickPlayer, which then rewinds before it plays again.
    state.isComplete = true;
    state.isPlaying.set(false);
    cancelHideControlsTimer();
    showControls();
    if (state.onComplete) {
        state.onComplete();
    }
}

void VideoPlayerControlsLogic::onProgress(qint64 positionMs, qint64 durationMs) {
    state.progressPosition.set(positionMs);
    state.progressMax.set(durationMs);
    if (state.onProgress) {
        state.onProgress(positionMs, durationMs);
    }
}

void VideoPlayerControlsLogic::clickPlayer() {
    PlayerVideoController* controller = state.controller;
    if (!controller) {
        return;
    }
    // After completion the seek to 0 is started ahead of the toggle, so that the replay runs from
    // the beginning. The flag itself is cleared by onPlay.
    if (state.isComplete) {
        tasks_.start(controller->seekTo(0));
    }
    tasks_.start(controller->switchPlay());
    // The idle timeout is held while the video plays and runs again once it doesn't; the speed
    // menu closes only in the second case.
    if (controller->isPlaying()) {
        IdleTimeoutManager::instance().pause();
    } else {
        IdleTimeoutManager::instance().resume();
        closeSpeedMenu();
    }
    if (state.onClickPlayer) {
        state.onClickPlayer(controller);
    }
}

void VideoPlayerControlsLogic::clickSpeed() {
    // A pending forced hide would close the menu opened here, so it is cancelled first.
    cancelHideControlsTimer();
    if (auto speed = ControllerRegistry::instance().find<VideoSpeedLogic>()) {
        speed->switchSpeed();
    }
}

void VideoPlayerControlsLogic::clickFullScreen() {
    closeSpeedMenu();
    if (!state.controller) {
        return;
    }
    state.controller->switchFullScreen();
    // Read back from the controller instead of being flipped here, so the overlay follows the mode
    // the controller reports.
    state.isFullScreen.set(state.controller->isFullScreen);
    if (state.onFullScreen) {
        state.onFullScreen(state.controller);
    }
    controlsStartTimer();
}

// The study task check is made here and not in setSeek, which moves the video unconditionally.
void VideoPlayerControlsLogic::seekFromBar(bool isTask, qint64 positionMs) {
    if (isTask) {
        showPassTaskDialog();
        return;
    }
    setSeek(positionMs);
}

// Seeking also starts playback, so a paused video resumes at the new position.
void VideoPlayerControlsLogic::setSeek(qint64 positionMs) {
    if (!state.controller) {
        return;
    }
    tasks_.start(state.controller->seekTo(positionMs));
    tasks_.start(state.controller->play());
}

void VideoSpeedLogic::onReady() {
    // The controls are always built first; without them the menu stays empty.
    if (auto controls = ControllerRegistry::instance().find<VideoPlayerControlsLogic>()) {
        state.speedMap = controls->state.speedOptions;
    }
}

void VideoSpeedLogic::hindSpeed() {
    state.showSpeed = false;
    // showSpeed is a plain bool that nothing observes; raising the counter is what tells the view
    // to redraw, even if the menu was closed already.
    rebuilds.set(rebuilds.value() + 1);
}

void VideoSpeedLogic::switchSpeed() {
    state.showSpeed = !state.showSpeed;
    rebuilds.set(rebuilds.value() + 1);
}

// Applies a speed in three places: choosing 1.5 sets it on the player, stores it in the
// preferences and shows it in the controls. A null controller skips only the first. For a study
// task none of them changes, and in both cases the menu closes.
void VideoSpeedLogic::clickItem(SpUtil& preferences, PlayerVideoController* controller, bool isTask,
                                double speed) {
    if (isTask) {
        showPassTaskDialog();
        state.hoverIndex.set(-1);
    } else {
        if (controller) {
            controller->setSpeed(speed);
        }
        preferences.putDouble(QStringLiteral("courseVideoSpeed"), speed);
        if (auto controls = ControllerRegistry::instance().find<VideoPlayerControlsLogic>()) {
            controls->state.speed.set(speed);
            controls->controlsStartTimer();
        }
    }
    hindSpeed();
}
