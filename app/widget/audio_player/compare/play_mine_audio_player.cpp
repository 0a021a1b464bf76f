/*
 * Shows one round button for the learner's audio and replaces it when the address behind it
 * changes. Both setters store their values and go through buildPlayer(), which compares the new
 * address with the one on show. A tap is either refused with onNoAudio or passed up as a request,
 * which the owner answers with play().
 */
#include "widget/audio_player/compare/play_mine_audio_player.h"

#include <QPointer>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/widgets/text_view.h"
#include "widget/audio_player/compare/compare_audio_services.h"

PlayMineAudioPlayer::PlayMineAudioPlayer(Fields fields, MediaEnvironment environment,
                                         QWidget* parent)
    : QWidget(parent),
      fields_(std::move(fields)),
      environment_(std::move(environment)),
      column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(qRound(SizeExtension::sw(8)));
    buildPlayer();
    column_->addWidget(compareAudioLabel(QStringLiteral("我的读音")), 0, Qt::AlignHCenter);
}

QString PlayMineAudioPlayer::address() const {
    // A recording made here wins over the paper's. With path "x/12" and format "wav" the address
    // is "x/12.wav"; once "r.wav" is recorded it is "r.wav"; with neither it is empty, which
    // stands for no audio.
    if (fields_.urlPath.isEmpty() || !fields_.recordedPath.isEmpty()) {
        return fields_.recordedPath;
    }
    return fields_.urlPath + compareAudioExtension(fields_.auFormat);
}

void PlayMineAudioPlayer::setRecordedPath(const QString& path, bool isRemote) {
    fields_.recordedPath = path;
    fields_.isRemote = isRemote;
    buildPlayer();
}

void PlayMineAudioPlayer::setPaperAudio(const QString& urlPath, const QString& auFormat) {
    fields_.urlPath = urlPath;
    fields_.auFormat = auFormat;
    buildPlayer();
}

void PlayMineAudioPlayer::buildPlayer() {
    const QString url = address();
    // The address alone decides, so setting the same values again keeps the button and its
    // playback.
    if (player_ && url == shownAddress_) {
        return;
    }
    shownAddress_ = url;
    if (player_) {
        // Deletion waits for the event loop, as a callback of the old button may still be running;
        // hiding it keeps it from showing beside the new one until then.
        player_->hide();
        player_->deleteLater();
    }
    MicAudioPlayer::Options options;
    options.url = url;
    options.isFromAssets = false;
    options.isFromDevice = !fields_.isRemote;
    // The start offset belongs to the paper's audio; a recording made here plays from its own
    // beginning.
    if (fields_.recordedPath.isEmpty()) {
        options.timeLimitStart = fields_.start;
    }
    options.autoPlay = false;
    options.audioCompletedGapTime = 100;
    options.isMicIcon = url.isEmpty();
    options.customBgImage = compareMineBackground(url);
    options.size = SizeExtension::sw(24);
    QPointer<PlayMineAudioPlayer> self(this);
    options.onPlay = [self] {
        if (!self || !self->fields_.enabled->value()) {
            return;
        }
        // The address is read at the time of the tap. onNoAudio is called without a check, so the
        // owner has to set it.
        if (self->address().isEmpty()) {
            self->fields_.onNoAudio();
        } else if (self->fields_.onPlayRequest) {
            self->fields_.onPlayRequest();
        }
    };
    options.onPlayerStateChanged = [self](AudioPlayerState state) {
        if (self && self->fields_.onStatus) {
            self->fields_.onStatus(state == AudioPlayerState::playing
                                       ? CompareAudioPlayStatus::minePlaying
                                       : CompareAudioPlayStatus::allEnable);
        }
    };
    player_ = new MicAudioPlayer(std::move(options), nullptr, environment_);
    player_->setObjectName(url);
    // The dimming sits on the button itself, so each new button has to be tied to the flag again.
    followCompareEnabled(player_, fields_.enabled);
    // Index 0 keeps a rebuilt button above the label, which is added once in the constructor.
    column_->insertWidget(0, player_, 0, Qt::AlignHCenter);
}

void PlayMineAudioPlayer::play() {
    environment_.tasks->start(player_->play(true));
}

void PlayMineAudioPlayer::pause() {
    environment_.tasks->start(player_->pause());
}
