/*
 * Turns taps on the play control into player commands, chosen by what the player itself reports at
 * that moment rather than by `isPlaying`. The reports flow the other way, into the state that the
 * view watches.
 */
#include "new/component/audio_player/audio_player_logic.h"

#include "framework/task_set.h"

AudioPlayerLogic::AudioPlayerLogic(MethodChannelLibBase& libBase, TaskSet& tasks,
                                   std::shared_ptr<AudioPlayerComponentState> state)
    : MixinAppState(libBase, tasks), tasks_(tasks), state_(std::move(state)) {}

AudioPlayerState AudioPlayerLogic::playerState() {
    MediaEngine& player = audioPlayerController().player();
    // Completion is kept apart from the playback state, so it is asked first; otherwise a finished
    // clip would be read as whatever its playback state says.
    if (player.processingState() == MediaProcessingState::completed) {
        return AudioPlayerState::completed;
    }
    return audioPlayerStateOf(player.playbackState());
}

QCoro::Task<> AudioPlayerLogic::clickPlayer(std::function<void()> onClickPlayer) {
    // Runs before the state is read, so anything it does to this player already counts in the
    // choice below.
    if (onClickPlayer) {
        onClickPlayer();
    }
    AudioPlayerController& controller = audioPlayerController();
    switch (playerState()) {
        case AudioPlayerState::paused:
            // Paused at 0 loads the address afresh, while paused at 1500 resumes from there.
            if (controller.player().positionMs() == 0) {
                co_await play();
            } else {
                co_await controller.resumeAudio();
            }
            break;
        case AudioPlayerState::playing:
            co_await controller.pauseAudio();
            break;
        case AudioPlayerState::stopped:
        case AudioPlayerState::completed:
        case AudioPlayerState::disposed:
            co_await play();
            break;
    }
}

QCoro::Task<> AudioPlayerLogic::play() {
    AudioPlayerController& controller = audioPlayerController();
    // Each step is awaited, so the stop is over before the new playback begins.
    co_await controller.seekAudio(0);
    co_await controller.stopAudio();
    co_await controller.playAudio(state_->url);
}

void AudioPlayerLogic::onAudioPlayerState(AudioPlayerState playerState) {
    switch (playerState) {
        case AudioPlayerState::playing:
            state_->isPlaying.set(true);
            break;
        case AudioPlayerState::paused:
            state_->isPlaying.set(false);
            break;
        case AudioPlayerState::completed:
            state_->isPlaying.set(false);
            // The last report may fall short of the end: after 9800 of 10000 this still shows a
            // full bar.
            state_->position.set(state_->duration.value());
            break;
        case AudioPlayerState::stopped:
        case AudioPlayerState::disposed:
            break;
    }
}

void AudioPlayerLogic::onAudioPlayerPosition(qint64 positionMs, qint64 durationMs) {
    state_->position.set(positionMs);
    state_->duration.set(durationMs);
}

void AudioPlayerLogic::onAppState(bool) {
    // The flag is ignored, so coming back to the foreground pauses as well and never resumes.
    tasks_.start(audioPlayerController().pauseAudio());
}

void AudioPlayerLogic::onClose() {
    // Closing cannot wait, so the disposal is left to `tasks_`, which must outlive this call.
    tasks_.start(disposeAudioPlayer());
    MixinAppState::onClose();
}
