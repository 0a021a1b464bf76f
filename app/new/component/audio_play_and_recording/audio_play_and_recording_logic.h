#pragma once

#include <functional>
#include <memory>

#include "lib_audio_record/mixin_audio_player.h"
#include "lib_base/base/base_getx_controller.h"
#include "new/component/audio_play_and_recording/audio_play_and_recording_state.h"

class MediaScheduler;
class RepeatingTimer;
class TaskSet;

// Decides which of the three buttons may act: the standard audio, the record button and the
// learner's own recording, on one player; the page records and evaluates through its callbacks.
class AudioPlayAndRecordingLogic : public BaseGetXController,
                                   public MixinAudioPlayer,
                                   public AudioPlayAndRecordingTarget {
    Q_OBJECT
public:
    static constexpr int kPlayTickMs = 300;
    static constexpr int kVolumePollMs = 50;

    // `player` is the row's player (a new one on the system engine when none); `toast` shows a
    // short message; `tasks` owns the taps' steps.
    AudioPlayAndRecordingLogic(MediaScheduler& scheduler, TaskSet& tasks,
                               std::unique_ptr<AudioPlayerController> player,
                               std::function<void(const QString&)> toast);
    ~AudioPlayAndRecordingLogic() override;

    AudioPlayAndRecordingState& state() { return state_; }
    // Starts a step nobody waits for.
    void run(QCoro::Task<> task);

    // Takes the page's handle and callbacks and attaches itself to the handle.
    void attach(AudioPlayAndRecordingController& controller,
                AudioPlayAndRecordingCallbacks callbacks);

    QCoro::Task<> clickPlayAudio();
    QCoro::Task<> clickRecording();
    QCoro::Task<> clickPlayRecord();

    void setRecordPath(const QString& path) override { state_.recordPath.set(path); }
    void restore() override;
    void playAudioPath(qint64 endMs, const QString& address, qint64 startMs) override;

protected:
    void onInit() override;
    void onClose() override;
    void onAudioPlayerState(AudioPlayerState playerState) override;
    void onAudioPlayerPosition(qint64 positionMs, qint64 durationMs) override;

private:
    void startVolumeTimer();
    QCoro::Task<> pollVolume();
    QCoro::Task<> startRecording();
    QCoro::Task<> playFrom(qint64 startMs, QString address);
    QCoro::Task<> stopPlayer();
    AudioPlayAndRecordingState state_;
    TaskSet& tasks_;
    std::unique_ptr<AudioPlayerController> pendingPlayer_;
    std::function<void(const QString&)> toast_;
    std::unique_ptr<RepeatingTimer> playTimer_;
    std::unique_ptr<RepeatingTimer> volumeTimer_;
};
