#pragma once

#include <functional>
#include <memory>

#include "lib_audio_record/mixin_audio_player.h"
#include "lib_base/base/mixin_app_state.h"
#include "new/component/audio_player/audio_player_component_state.h"

// The logic of one audio player component: plays its address on the component's player, follows
// the player's reports into the state and pauses on every application lifecycle change.
class AudioPlayerLogic : public MixinAppState<BaseGetXController>, public MixinAudioPlayer {
    Q_OBJECT
public:
    AudioPlayerLogic(MethodChannelLibBase& libBase, TaskSet& tasks,
                     std::shared_ptr<AudioPlayerComponentState> state);

    AudioPlayerComponentState& state() { return *state_; }

    // The play control: runs `onClickPlayer` first, then starts, pauses or resumes by the
    // player's state. A player paused exactly at zero starts afresh.
    QCoro::Task<> clickPlayer(std::function<void()> onClickPlayer = {});
    // From the start: rewind, stop and play the address.
    QCoro::Task<> play();
    // The player's state as the play control reads it.
    AudioPlayerState playerState();

    void onAudioPlayerState(AudioPlayerState playerState) override;
    void onAudioPlayerPosition(qint64 positionMs, qint64 durationMs) override;
    void onAppState(bool isBackground) override;

protected:
    void onClose() override;

private:
    // Owns the pauses and the disposal started without waiting for them.
    TaskSet& tasks_;
    std::shared_ptr<AudioPlayerComponentState> state_;
};
