/*
 * Builds the reading bar and ties the audio to the reading store. Position ticks move both the
 * seek bar and the store's current place in the text; the end of the audio either replays it or
 * moves the store to the next chapter. Subclasses steer that choice with replaysAtEnd() and react
 * to the move in movedOn().
 */
#include "widget/audio_player/desktop/reading_audio_desktop_player.h"

#include <QHBoxLayout>
#include <QPointer>

#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/tap_target.h"
#include "new/base/article_reading_store.h"
#include "widget/audio_player/audio_seek_bar.h"
#include "widget/audio_player/teal_play_face.h"

// The store is held by reference, either the given one or the result of articleReadingStore(), so
// a store passed in must outlive this widget.
ReadingAudioDesktopPlayer::ReadingAudioDesktopPlayer(Fields fields, bool bordered,
                                                     ArticleReadingStore* reading, QWidget* parent,
                                                     MediaEnvironment environment)
    : BaseAudioDesktopPlayer(parent, std::move(environment)),
      fields_(std::move(fields)),
      reading_(reading ? *reading : articleReadingStore()) {
    // Autoplay and the length limit are set before setAudioUrl() at the end, so they are in place
    // when loading begins.
    setAutoPlay(true);
    setLimitedDuration(fields_.limitedDuration);
    BoxDecoration look;
    look.color = Qt::white;
    if (bordered) {
        look.borderColor = QColor::fromRgba(0xFFF0F3F5);
        look.borderWidth = 1;
    }
    auto* panel = new DecoratedBox(look);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(SizeExtension::sw(10)));
    QPointer<ReadingAudioDesktopPlayer> self(this);
    playButton_ = new TapTarget(new TealPlayFace(34, [this] { return isPlaying(); }), [self] {
        if (self) {
            self->tasks().start(self->isPlaying() ? self->pause() : self->play());
        }
    });
    playButton_->setObjectName(QStringLiteral("play_button"));
    row->addWidget(playButton_);
    AudioSeekBar::Options bar;
    bar.onSeek = [self](qint64 positionMs) {
        if (self) {
            self->tasks().start(self->seekTime(positionMs));
        }
    };
    seekBar_ = new AudioSeekBar(bar);
    row->addWidget(seekBar_, 1);
    // Last on purpose: the handlers write to seekBar_ and playButton_ without checking them.
    setAudioUrl(fields_.url);
}

void ReadingAudioDesktopPlayer::onAudioPositionChanged(qint64 positionMs) {
    // Ticks at the end, and all ticks before the length is known, neither show nor move.
    if (positionMs >= duration().value_or(0)) {
        return;
    }
    seekBar_->setProgress(positionMs, duration().value_or(0));
    reading_.changedWithTime(std::chrono::milliseconds(positionMs));
}

void ReadingAudioDesktopPlayer::onAudioCompleted() {
    // Moving on needs both answers to be no: the reader does not loop this text type and the
    // subclass does not ask for a replay.
    if (!reading_.state().loopsText(fields_.textType) && !replaysAtEnd()) {
        // The chapter change is started and not awaited, so movedOn() may run before it has
        // finished.
        tasks().start(reading_.nextChapter());
        movedOn();
        return;
    }
    // Puts the bar back at once instead of waiting for the first position of the new playback.
    seekBar_->setProgress(0, duration().value_or(0));
    tasks().start(play());
}

void ReadingAudioDesktopPlayer::audioPlayerInitFinished() {
    if (fields_.onInitFinished) {
        fields_.onInitFinished();
    }
}

void ReadingAudioDesktopPlayer::rebuild() {
    seekBar_->setProgress(position().value_or(0), duration().value_or(0));
    // The face asks isPlaying() through the callback it was built with, so a repaint is enough to
    // change its picture.
    playButton_->child()->update();
}
