#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QPointer>

#include "framework/rx.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_video_player/player_video_controller.h"
#include "lib_video_player/player_video_listener.h"

class SpUtil;

// What the page hands the controls overlay of its course video.
struct VideoPlayerControlsSettings {
    bool isTask = false;  // a pending study task: no seeking, no speed change
    PlayerVideoController* controller = nullptr;
    bool showBarPlay = true;
    bool showCenterPlay = true;
    bool showSpeedButton = true;
    bool showFullScreenButton = true;
    bool isFullScreen = false;
    std::function<void()> onComplete;
    std::function<void()> onPause;
    std::function<void()> onPlay;
    std::function<void(PlayerVideoController*)> onFullScreen;
    std::function<void(PlayerVideoController*)> onClickPlayer;
    std::function<void(qint64 positionMs, qint64 durationMs)> onProgress;
};

struct VideoPlayerControlsState {
    // The overlay may outlive the video's controller while their owner is torn down.
    QPointer<PlayerVideoController> controller;
    std::function<void(PlayerVideoController*)> onClickPlayer;
    std::function<void(PlayerVideoController*)> onFullScreen;
    std::function<void()> onComplete;
    std::function<void()> onPause;
    std::function<void(qint64, qint64)> onProgress;
    std::unique_ptr<RepeatingTimer> hideControlsTimer;
    bool clickHideControls = true;
    Rx<bool> showControls{true};
    Rx<double> speed{1.0};
    Rx<bool> isPlaying{true};
    Rx<qint64> progressPosition{0};
    bool isComplete = false;
    Rx<bool> isFullScreen{false};
    Rx<qint64> progressMax{0};
    const std::vector<double> speedOptions{0.75, 1.0, 1.5, 2.0};
};

// The controls overlay's logic, one at a time in the controller registry; the video's handle
// reports its play, pause, progress and completion here.
class VideoPlayerControlsLogic : public PlayerVideoListener {
public:
    static constexpr qint64 forcedHideMs = 4000;

    VideoPlayerControlsLogic(MediaScheduler& scheduler, TaskSet& tasks)
        : scheduler_(scheduler), tasks_(tasks) {}

    void setUp(const VideoPlayerControlsSettings& settings);
    void onReady();
    void onClose();

    void onEnter();
    void onExit();
    void switchControls();
    void showControls();
    void cancelHideControlsTimer();
    void controlsStartTimer(bool forcedDisplay = false);

    void onPlay() override;
    void onPause() override;
    void onComplete() override;
    void onProgress(qint64 positionMs, qint64 durationMs) override;

    void clickPlayer();
    void clickSpeed();
    void clickFullScreen();
    // A release or tap on the progress bar; refused for a pending study task.
    void seekFromBar(bool isTask, qint64 positionMs);
    void setSeek(qint64 positionMs);

    VideoPlayerControlsState state;

private:
    MediaScheduler& scheduler_;
    // Owns the player calls started without waiting for them.
    TaskSet& tasks_;
};

struct VideoSpeedState {
    std::vector<double> speedMap;
    bool showSpeed = false;
    Rx<int> hoverIndex{-1};
};

// The speed menu's logic, one at a time in the controller registry.
class VideoSpeedLogic {
public:
    void onReady();
    void hindSpeed();
    void switchSpeed();
    // A chosen speed is stored as the course videos' speed.
    void clickItem(SpUtil& preferences, PlayerVideoController* controller, bool isTask,
                   double speed);
    void onEnter(int index) { state.hoverIndex.set(index); }
    void onExit() { state.hoverIndex.set(-1); }

    VideoSpeedState state;
    // The menu's view redraws on every open and close.
    Rx<int> rebuilds{0};
};

// Shows the dialog that refuses seeking and speed changes while the video is a pending study
// task.
void showPassTaskDialog();
