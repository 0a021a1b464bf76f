#pragma once

#include <memory>

#include <QList>
#include <QMetaObject>
#include <QObject>

#include "lib_audio_record/audio_player_controller.h"
#include "lib_audio_record/audio_player_state.h"

// Gives a controller one AudioPlayerController and turns its player's events into hooks.
// `context` is the controller object the subscriptions live with.
class MixinAudioPlayer {
public:
    virtual ~MixinAudioPlayer();

    // Subscribes once; a given controller replaces the one made on first use.
    void initAudioPlayer(QObject* context,
                         std::unique_ptr<AudioPlayerController> controller = nullptr);
    QCoro::Task<> disposeAudioPlayer();
    AudioPlayerController& audioPlayerController();

protected:
    virtual void onAudioPlayerState(AudioPlayerState /*state*/) {}
    virtual void onAudioPlayerPosition(qint64 /*positionMs*/, qint64 /*durationMs*/) {}
    virtual void onAudioPlayerDuration(qint64 /*durationMs*/) {}

private:
    std::unique_ptr<AudioPlayerController> controller_;
    qint64 duration_ = 0;
    bool isInitialized_ = false;
    MediaProcessingState lastProcessing_ = MediaProcessingState::idle;
    QList<QMetaObject::Connection> subscriptions_;
};
