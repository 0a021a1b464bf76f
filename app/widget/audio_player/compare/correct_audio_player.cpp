/*
 * Wraps one MicAudioPlayer for an asset and puts a title under it. A tap is not played here but
 * passed up through onPlayRequest, and the owner answers by calling play(). State changes of the
 * inner player travel up as a play status, from which the owner sets the shared enabled flag that
 * this button reads.
 */
#include "widget/audio_player/compare/correct_audio_player.h"

#include <QPointer>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/widgets/text_view.h"
#include "utils/clog.h"
#include "widget/audio_player/compare/compare_audio_services.h"
#include "widget/audio_player/mic_audio_player.h"

// The task set is taken by reference before the environment is moved into the inner player, and it
// must outlive this widget.
CorrectAudioPlayer::CorrectAudioPlayer(Fields fields, MediaEnvironment environment, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)), tasks_(*environment.tasks) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(SizeExtension::sw(8)));
    player_ = new MicAudioPlayer(playerOptions(), nullptr, std::move(environment));
    followCompareEnabled(player_, fields_.enabled);
    column->addWidget(player_, 0, Qt::AlignHCenter);
    column->addWidget(compareAudioLabel(fields_.title), 0, Qt::AlignHCenter);
}

void CorrectAudioPlayer::setAudioPath(const QString& path) {
    if (path == fields_.audioPath) {
        return;
    }
    fields_.audioPath = path;
    // The options are built anew with their callbacks, and the same inner player takes them over,
    // so its dimming needs no second setup.
    player_->updateOptions(playerOptions());
}

MicAudioPlayer::Options CorrectAudioPlayer::playerOptions() {
    MicAudioPlayer::Options options;
    options.url = fields_.audioPath;
    options.isFromAssets = true;
    options.autoPlay = false;
    options.size = SizeExtension::sw(24);
    QPointer<CorrectAudioPlayer> self(this);
    options.onPlay = [self] {
        if (self && self->fields_.enabled->value() && self->fields_.onPlayRequest) {
            self->fields_.onPlayRequest();
        }
    };
    options.onPlayerStateChanged = [self](AudioPlayerState state) {
        // Every state other than playing, a pause as well as an end, reports allEnable.
        if (self && self->fields_.onStatus) {
            self->fields_.onStatus(state == AudioPlayerState::playing
                                       ? CompareAudioPlayStatus::correctPlaying
                                       : CompareAudioPlayStatus::allEnable);
        }
    };
    options.onAudioCompleted = [] { clog(QStringLiteral("CorrectAudioPlayer onAudioCompleted")); };
    return options;
}

void CorrectAudioPlayer::play() {
    // Nobody waits for the playback here, so the task set keeps the coroutine running.
    tasks_.start(player_->play(true));
}

void CorrectAudioPlayer::pause() {
    tasks_.start(player_->pause());
}
