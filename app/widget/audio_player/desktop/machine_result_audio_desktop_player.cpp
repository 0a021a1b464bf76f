/*
 * Builds a play button and a seek bar over the engine handling of BaseAudioDesktopPlayer. Taps and
 * seeks start tasks on that base, and its changes come back through rebuild(), which copies
 * position, duration and playing state to the two widgets.
 */
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"

#include <QHBoxLayout>
#include <QPointer>

#include "config/size_extension.h"
#include "lib_base/widgets/tap_target.h"
#include "widget/audio_player/audio_seek_bar.h"
#include "widget/audio_player/teal_play_face.h"

MachineResultAudioDesktopPlayer::MachineResultAudioDesktopPlayer(const QString& url,
                                                                 QWidget* parent,
                                                                 MediaEnvironment environment)
    : BaseAudioDesktopPlayer(parent, std::move(environment)) {
    // Set before the address is handed over below, so that loading does not begin with autoplay
    // on.
    setAutoPlay(false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(SizeExtension::sw(10)));
    QPointer<MachineResultAudioDesktopPlayer> self(this);
    playButton_ = new TapTarget(new TealPlayFace(32, [this] { return isPlaying(); }), [self] {
        if (self) {
            self->tasks().start(self->isPlaying() ? self->pause() : self->play());
        }
    });
    playButton_->setObjectName(QStringLiteral("result_play_button"));
    row->addWidget(playButton_);
    AudioSeekBar::Options bar;
    bar.thumbRadius = 10;
    bar.labelSize = 14;
    bar.onSeek = [self](qint64 positionMs) {
        if (self) {
            self->tasks().start(self->seekTime(positionMs));
        }
    };
    seekBar_ = new AudioSeekBar(bar);
    row->addWidget(seekBar_, 1);
    // Comes last because rebuild() uses seekBar_ and playButton_ unchecked, so both must exist
    // before loading can report anything.
    setAudioUrl(url);
}

// The tick's own value is unused; rebuild() reads position() instead.
void MachineResultAudioDesktopPlayer::onAudioPositionChanged(qint64) {
    rebuild();
}

void MachineResultAudioDesktopPlayer::rebuild() {
    seekBar_->setProgress(position().value_or(0), duration().value_or(0));
    playButton_->child()->update();
}
