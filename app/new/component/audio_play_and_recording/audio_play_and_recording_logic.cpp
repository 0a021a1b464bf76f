/*
 * Runs one play-and-record row, where `state_.state` decides which tap may act: a button works
 * when the row is idle or when the state is its own, and other taps fall through. Taps on the two
 * play buttons load a source on the shared player, and the player's reports, not the taps, then
 * move the row into its playing states. Recording belongs to the page and goes through the
 * callbacks, with a timer polling the input level meanwhile. Steps nobody waits for run in
 * `tasks_`. `attach` has to come before the first tap, because the callbacks receive
 * `*state_.controller`.
 */
#include "new/component/audio_play_and_recording/audio_play_and_recording_logic.h"

#include <QDebug>
#include <QPointer>

#include "framework/task_set.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_permission/permission_util.h"
#include "utils/repeating_timer.h"

using Type = AudioPlayAndRecordingType;

AudioPlayAndRecordingLogic::AudioPlayAndRecordingLogic(
    MediaScheduler& scheduler, TaskSet& tasks, std::unique_ptr<AudioPlayerController> player,
    std::function<void(const QString&)> toast)
    : tasks_(tasks),
      pendingPlayer_(std::move(player)),
      toast_(std::move(toast)),
      playTimer_(scheduler.createRepeating()),
      volumeTimer_(scheduler.createRepeating()) {}

AudioPlayAndRecordingLogic::~AudioPlayAndRecordingLogic() {
    // The handle may have been attached to another logic since, and clearing it unchecked would
    // cut that one off.
    if (state_.controller && state_.controller->logic == this) {
        state_.controller->logic = nullptr;
    }
}

void AudioPlayAndRecordingLogic::onInit() {
    BaseGetXController::onInit();
    // The player waits in `pendingPlayer_` until here and is moved out, so the member is empty
    // afterwards.
    initAudioPlayer(this, std::move(pendingPlayer_));
}

void AudioPlayAndRecordingLogic::attach(AudioPlayAndRecordingController& controller,
                                        AudioPlayAndRecordingCallbacks callbacks) {
    // Kept as a bare pointer and read again in the destructor, so the handle has to outlive this
    // logic.
    state_.controller = &controller;
    state_.callbacks = std::move(callbacks);
    state_.audioPath.reset();
    state_.autoPlay = false;
    controller.logic = this;
}

void AudioPlayAndRecordingLogic::run(QCoro::Task<> task) {
    tasks_.start(std::move(task));
}

QCoro::Task<> AudioPlayAndRecordingLogic::stopPlayer() {
    co_await audioPlayerController().stopAudio();
}

// Loading a source starts it from its beginning, so the segment's start is sought once the
// source is there.
QCoro::Task<> AudioPlayAndRecordingLogic::playFrom(qint64 startMs, QString address) {
    // The row can go away while the source loads. `address` is taken by value so that it lives in
    // the coroutine for that time, whatever happens to the caller's string.
    QPointer<AudioPlayAndRecordingLogic> self(this);
    MediaEngine& player = audioPlayerController().player();
    try {
        const MediaSource source = AudioPlayerController::classify(address);
        co_await player.load(source);
    } catch (const std::exception& error) {
        // An address that cannot be classified and a load that throws both end here, with no seek
        // or play after them.
        qDebug() << "playAudio error:" << error.what();
        co_return;
    }
    if (!self) {
        co_return;
    }
    // Seeking before `play()` keeps anything ahead of `startMs` from being heard.
    player.seek(startMs);
    player.play();
}

QCoro::Task<> AudioPlayAndRecordingLogic::clickPlayAudio() {
    switch (state_.state.value()) {
        case Type::audioPlaying:
            // The button goes idle at once instead of waiting for the player's stopped report.
            state_.state.set(Type::none);
            co_await stopPlayer();
            break;
        case Type::none:
            // A page callback takes over the start entirely; the stored address is used only
            // without one.
            if (state_.callbacks.onPlayAudio) {
                state_.callbacks.onPlayAudio(*state_.controller);
            } else if (!state_.audioPath) {
                qDebug().noquote() << QStringLiteral("播放音频失败，url为空");
            } else {
                // Set before loading, because the playing report reads it to tell which of the two
                // buttons is active.
                state_.playType = 1;
                co_await playFrom(0, *state_.audioPath);
            }
            break;
        default:
            break;
    }
}

QCoro::Task<> AudioPlayAndRecordingLogic::clickRecording() {
    switch (state_.state.value()) {
        case Type::recording: {
            QPointer<AudioPlayAndRecordingLogic> self(this);
            // `loading` has no case in any of the three click methods, so every button is dead
            // until the page has stopped and evaluated.
            state_.state.set(Type::loading);
            if (state_.callbacks.onStopRecording) {
                auto stopping = state_.callbacks.onStopRecording(*state_.controller);
                co_await std::move(stopping);
            }
            if (!self) {
                co_return;
            }
            state_.state.set(Type::none);
            // Stopping the timer before zeroing matters: a poll still waiting for its answer finds
            // the timer inactive and leaves the zero alone.
            volumeTimer_->stop();
            state_.volume.set(0.0);
            break;
        }
        case Type::none: {
            // The answer to the permission request may come after the row is gone, so each outcome
            // checks `self` first.
            QPointer<AudioPlayAndRecordingLogic> self(this);
            auto asking = PermissionUtil::requestRecordingPermission(
                [self] {
                    if (self) {
                        self->toast_(QStringLiteral("请先授权录音权限"));
                    }
                },
                [self] {
                    if (self) {
                        self->run(self->startRecording());
                    }
                },
                [self] {
                    if (self) {
                        self->toast_(QStringLiteral("请在设置中授权录音权限"));
                    }
                });
            co_await std::move(asking);
            break;
        }
        default:
            break;
    }
}

QCoro::Task<> AudioPlayAndRecordingLogic::startRecording() {
    if (!state_.callbacks.onStartRecording) {
        co_return;
    }
    QPointer<AudioPlayAndRecordingLogic> self(this);
    auto starting = state_.callbacks.onStartRecording(*state_.controller);
    // The row enters `recording` only once the page confirms it; on false it stays idle and no
    // polling starts.
    const bool recording = co_await std::move(starting);
    if (self && recording) {
        state_.state.set(Type::recording);
        startVolumeTimer();
    }
}

void AudioPlayAndRecordingLogic::startVolumeTimer() {
    volumeTimer_->stop();
    // At 50 ms this asks up to 20 times a second, each poll a task of its own that does not wait
    // for the one before.
    volumeTimer_->start(std::chrono::milliseconds(kVolumePollMs), [this] { run(pollVolume()); });
}

QCoro::Task<> AudioPlayAndRecordingLogic::pollVolume() {
    if (!state_.callbacks.getVolume) {
        state_.volume.set(0.0);
        co_return;
    }
    QPointer<AudioPlayAndRecordingLogic> self(this);
    auto asking = state_.callbacks.getVolume(*state_.controller);
    const std::optional<double> level = co_await std::move(asking);
    if (self && volumeTimer_->isActive()) {
        state_.volume.set(level.value_or(0.0));
    }
}

QCoro::Task<> AudioPlayAndRecordingLogic::clickPlayRecord() {
    switch (state_.state.value()) {
        // Mirrors `clickPlayAudio` for the learner's recording, with a hint instead of playback
        // while no path is set.
        case Type::playRecording:
            state_.state.set(Type::none);
            co_await stopPlayer();
            break;
        case Type::none:
            if (state_.recordPath.value().isEmpty()) {
                toast_(QStringLiteral("请先进行朗读~"));
            } else {
                state_.playType = 2;
                co_await playFrom(0, state_.recordPath.value());
            }
            break;
        default:
            break;
    }
}

void AudioPlayAndRecordingLogic::playAudioPath(qint64 endMs, const QString& address,
                                               qint64 startMs) {
    state_.segmentEnd = endMs;
    // The address is also stored, so a later tap on the standard button can replay it when the
    // page gave no `onPlayAudio`.
    state_.audioPath = address;
    state_.playType = 1;
    run(playFrom(startMs, address));
}

void AudioPlayAndRecordingLogic::onAudioPlayerPosition(qint64 positionMs, qint64) {
    // With an end of 5000, a report at 4980 plays on and one at 5010 stops the player. The cut is
    // thus only as exact as the reports are frequent.
    if (state_.segmentEnd && positionMs >= *state_.segmentEnd) {
        run(stopPlayer());
    }
}

void AudioPlayAndRecordingLogic::onAudioPlayerState(AudioPlayerState playerState) {
    switch (playerState) {
        case AudioPlayerState::playing:
            state_.state.set(state_.playType == 1 ? Type::audioPlaying : Type::playRecording);
            playTimer_->stop();
            // One tick per 300 ms, so about 1.5 s of playing adds 5 to `timeValue`.
            playTimer_->start(std::chrono::milliseconds(kPlayTickMs),
                              [this] { state_.timeValue.set(state_.timeValue.value() + 1); });
            break;
        case AudioPlayerState::paused:
            break;
        case AudioPlayerState::stopped:
        case AudioPlayerState::completed:
            state_.state.set(Type::none);
            playTimer_->stop();
            break;
        case AudioPlayerState::disposed:
            state_.state.set(Type::none);
            break;
    }
}

void AudioPlayAndRecordingLogic::restore() {
    state_.state.set(Type::none);
    playTimer_->stop();
    volumeTimer_->stop();
    state_.timeValue.set(0);
    state_.volume.set(0.0);
    run(stopPlayer());
    // Runs last, so the page finds the state, times and volume already reset.
    if (state_.callbacks.onRestore && state_.controller) {
        state_.callbacks.onRestore(*state_.controller);
    }
}

void AudioPlayAndRecordingLogic::onClose() {
    // Comes before the disposal because it still stops the player; the page's `onRestore`
    // therefore also runs on closing.
    restore();
    run(disposeAudioPlayer());
    BaseGetXController::onClose();
}
