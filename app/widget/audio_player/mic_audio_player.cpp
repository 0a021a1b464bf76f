/*
 * Connects a round button to the base player and passes the player's events to the callbacks in
 * options_, skipping those not set. A tap starts play or pause in the task set; rebuild() then
 * compares the playing state with the one the button was built for and replaces the button when
 * they differ. The base class reads its settings through getters on options_, so that field is the
 * one source for both look and playback.
 */
#include "widget/audio_player/mic_audio_player.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPointer>

#include "base/mic_audio_icons.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "lib_audio_record/audio_utils.h"
#include "lib_base/click/custom_click.h"

MicAudioPlayer::MicAudioPlayer(Options options, QWidget* parent, MediaEnvironment environment,
                               std::function<void()> playCue)
    : BaseAudioPlayer(parent, std::move(environment)),
      options_(std::move(options)),
      playCue_(playCue ? std::move(playCue) : std::function<void()>(&AudioUtils::playDu)),
      layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    // button_ is still null here, so this builds the first button.
    rebuild();
}

void MicAudioPlayer::updateOptions(Options options) {
    // Must be worked out before options_ is replaced, as it compares old with new.
    const bool turnsAutoPlayOn = !options_.autoPlay && options.autoPlay && !options.url.isEmpty();
    const bool urlChanged = options.url != options_.url;
    // Stored before setSources, so the getters already answer with the new settings.
    options_ = std::move(options);
    if (urlChanged) {
        setSources(options_.url, onlineUrl());
    }
    // Called directly because rebuild() would skip a change of look while the playing state stays
    // the same.
    buildButton();
    if (turnsAutoPlayOn) {
        QPointer<MicAudioPlayer> self(this);
        scheduler().singleShot(0, this, [self] {
            if (self) {
                self->tasks().start(self->play());
            }
        });
    }
}

void MicAudioPlayer::tap() {
    if (!options_.enableClick) {
        return;
    }
    // Pausing comes first, so onPlay is asked only for an idle button.
    if (isPlaying()) {
        tasks().start(pause());
    } else if (options_.onPlay) {
        options_.onPlay();
    } else {
        tasks().start(play());
    }
}

void MicAudioPlayer::onAudioDurationChanged(qint64 durationMs) {
    if (options_.audioDurationChanged) {
        options_.audioDurationChanged(durationMs);
    }
}

void MicAudioPlayer::onAudioPositionChanged(qint64 positionMs) {
    if (options_.audioPositionChanged) {
        options_.audioPositionChanged(positionMs);
    }
}

void MicAudioPlayer::onPlayStateChanged(AudioPlayerState state) {
    if (options_.onPlayerStateChanged) {
        options_.onPlayerStateChanged(state);
    }
}

void MicAudioPlayer::onAudioCompleted() {
    if (options_.playDu) {
        playCue_();
    }
    if (options_.onAudioCompleted) {
        options_.onAudioCompleted();
    }
}

void MicAudioPlayer::onAudioError() {
    if (options_.onAudioError) {
        options_.onAudioError();
    }
}

void MicAudioPlayer::rebuild() {
    // Without this test a repeated call would restart the icon's animation at its first frame.
    if (!button_ || shownPlaying_ != isPlaying()) {
        buildButton();
    }
}

void MicAudioPlayer::buildButton() {
    if (button_) {
        // Deletion waits for the event loop, since a click on the old button may still be running.
        // Until then it is hidden, which takes it out of the layout, and nameless, so a search by
        // name finds the new one.
        button_->setObjectName(QString());
        button_->hide();
        button_->deleteLater();
    }
    shownPlaying_ = isPlaying();
    MicAudioLook look;
    look.bgColor = options_.bgColor;
    look.customBgImage = options_.customBgImage;
    look.icons = MicAudioIcons::of(options_.isBlueIcon, options_.isMicIcon);
    // A given size is used as it is; only the default is scaled.
    look.size = options_.size.value_or(SizeExtension::sw(32));
    look.padding = options_.audioAreaPadding;
    QPointer<MicAudioPlayer> self(this);
    CustomClickOptions click;
    click.borderRadius = 100;
    click.enableSplashColor = options_.enableClick;
    if (!options_.enableClick) {
        // A disabled button shows no ripple, and tap() ignores the click.
        click.rippleColor = QColor(Qt::transparent);
    }
    button_ = onCustomClick(
        micAudioFace(look, shownPlaying_, &scheduler()),
        [self] {
            if (self) {
                self->tap();
            }
        },
        click);
    button_->setObjectName(QStringLiteral("mic_audio_button"));
    if (options_.isBlueIcon) {
        auto* opacity = new QGraphicsOpacityEffect(button_);
        // Setting this once is enough, because a change of playing state builds a new button.
        opacity->setOpacity(shownPlaying_ ? 1 : 0.5);
        button_->setGraphicsEffect(opacity);
    }
    const int margin = qRound(options_.audioAreaMargin);
    layout_->setContentsMargins(margin, 0, margin, 0);
    layout_->addWidget(button_, 0, Qt::AlignCenter);
}
