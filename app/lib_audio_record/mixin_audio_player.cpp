/*
 * Connects one player's signals to the hooks a controller overrides. initAudioPlayer() subscribes,
 * the lambdas keep the last duration and processing state between events, and disposeAudioPlayer()
 * stops the sound, unsubscribes and releases the controller, in that order.
 */
#include "lib_audio_record/mixin_audio_player.h"

// The lambdas hold `this` but are tied to `context`, which may outlive this object, so they must
// be cut here.
MixinAudioPlayer::~MixinAudioPlayer() {
    for (const auto& subscription : std::as_const(subscriptions_)) {
        QObject::disconnect(subscription);
    }
}

AudioPlayerController& MixinAudioPlayer::audioPlayerController() {
    if (!controller_) {
        controller_ = std::make_unique<AudioPlayerController>();
    }
    return *controller_;
}

void MixinAudioPlayer::initAudioPlayer(QObject* context,
                                       std::unique_ptr<AudioPlayerController> controller) {
    if (isInitialized_) {
        return;
    }
    // The swap comes before player() is asked for, or the subscriptions would go to the replaced
    // controller's player.
    if (controller) {
        controller_ = std::move(controller);
    }
    MediaEngine* player = &audioPlayerController().player();
    subscriptions_ << QObject::connect(player, &MediaEngine::durationChanged, context,
                                       [this](qint64 duration) {
                                           // Kept because position events carry no duration, while
                                           // the position hook passes both.
                                           duration_ = duration;
                                           onAudioPlayerDuration(duration);
                                       })
                   << QObject::connect(
                          player, &MediaEngine::positionChanged, context,
                          [this](qint64 position) { onAudioPlayerPosition(position, duration_); })
                   << QObject::connect(
                          player, &MediaEngine::stateChanged, context,
                          [this](MediaPlaybackState playback, MediaProcessingState processing) {
                              // Only the step into completed counts as the end: if two events in a
                              // row say completed, the second reports the plain playback state.
                              const bool reachedEnd =
                                  processing == MediaProcessingState::completed &&
                                  lastProcessing_ != MediaProcessingState::completed;
                              lastProcessing_ = processing;
                              onAudioPlayerState(reachedEnd ? AudioPlayerState::completed
                                                            : audioPlayerStateOf(playback));
                          });
    isInitialized_ = true;
}

QCoro::Task<> MixinAudioPlayer::disposeAudioPlayer() {
    // Still subscribed here, so the hooks can hear the stop.
    co_await audioPlayerController().stopAudio();
    for (const auto& subscription : std::as_const(subscriptions_)) {
        QObject::disconnect(subscription);
    }
    subscriptions_.clear();
    controller_.reset();
}
