/*
 * Plays one recording through the base player and ties up to two controls to it. Taps and seeks
 * start coroutines on the player's task set, while position reports come back through
 * onAudioPositionChanged into rebuild, which pushes the player's state to the controls. A subclass
 * makes the controls for its own layout, and rebuild copes with neither, one or both of them.
 */
#include "widget/audio_player/reference_audio_player.h"

#include <QPointer>

#include "lib_base/widgets/tap_target.h"
#include "widget/audio_player/audio_seek_bar.h"

ReferenceAudioPlayer::ReferenceAudioPlayer(QString url, std::optional<QString> onlineUrl,
                                           bool isFromDevice, bool autoPlay, QWidget* parent,
                                           MediaEnvironment environment)
    : BaseAudioPlayer(parent, std::move(environment)) {
    // The flags and autoplay are set before the sources, which arrive only when the zero-delay
    // shot below runs.
    setSourceFlags(false, isFromDevice);
    setAutoPlay(autoPlay);
    // After the first frame, when the member's view exists.
    scheduler().singleShot(0, this, [this, url = std::move(url), onlineUrl = std::move(onlineUrl)] {
        setSources(url, onlineUrl);
    });
}

QCoro::Task<> ReferenceAudioPlayer::togglePlay() {
    if (isPlaying()) {
        co_await pause();
    } else {
        co_await play();
    }
}

TapTarget* ReferenceAudioPlayer::makePlayButton(QWidget* face, const QString& key) {
    QPointer<ReferenceAudioPlayer> self(this);
    // The tap holds a QPointer, so once the player is destroyed a late tap does nothing.
    playButton_ = new TapTarget(face, [self] {
        if (self) {
            self->tasks().start(self->togglePlay());
        }
    });
    playButton_->setObjectName(key);
    return playButton_;
}

AudioSeekBar* ReferenceAudioPlayer::makeSeekBar() {
    AudioSeekBar::Options options;
    QPointer<ReferenceAudioPlayer> self(this);
    options.onSeek = [self](qint64 positionMs) {
        if (self) {
            self->tasks().start(self->seekTime(positionMs));
        }
    };
    seekBar_ = new AudioSeekBar(options);
    return seekBar_;
}

void ReferenceAudioPlayer::onAudioPositionChanged(qint64) {
    // Reports that do not pass this gate are dropped, so the controls are not redrawn for each
    // one.
    if (isOneSecGap()) {
        rebuild();
    }
}

void ReferenceAudioPlayer::rebuild() {
    if (seekBar_) {
        // An unknown position or length counts as 0.
        seekBar_->setProgress(position().value_or(0), duration().value_or(0));
    }
    if (playButton_) {
        playButton_->child()->update();
    }
}
