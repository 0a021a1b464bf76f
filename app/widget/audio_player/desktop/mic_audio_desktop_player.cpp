/*
 * Shows a round button that plays one MP3 and can follow its end with a cue sound. The constructor
 * sets autoplay and the address, while the button itself appears only after a zero-delay timer has
 * marked the widget ready. From then on rebuild() replaces the button whenever the playing state
 * changes.
 */
#include "widget/audio_player/desktop/mic_audio_desktop_player.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>

#include "base/mic_audio_icons.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "lib_audio_record/audio_utils.h"
#include "lib_base/widgets/tap_target.h"
#include "widget/audio_player/mic_audio_face.h"

MicAudioDesktopPlayer::MicAudioDesktopPlayer(Options options, QWidget* parent,
                                             MediaEnvironment environment,
                                             std::function<void()> playCue)
    : BaseAudioDesktopPlayer(parent, std::move(environment)),
      options_(std::move(options)),
      playCue_(playCue ? std::move(playCue) : std::function<void()>(&AudioUtils::playDu)),
      layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    setAutoPlay(true);
    setAudioUrl(options_.url);
    // After the first frame.
    QPointer<MicAudioDesktopPlayer> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            // Until this is set, rebuild() creates no button, even if an audio event calls it
            // earlier.
            self->isReady_ = true;
            self->rebuild();
        }
    });
}

// The suffix test is case-sensitive and looks at the very end: "intro.mp3" passes, while
// "intro.MP3", "null.mp3" and "intro.mp3?x=1" do not.
bool MicAudioDesktopPlayer::isValidUrl(const QString& url) {
    return !url.isEmpty() && !url.contains(QStringLiteral("null")) &&
           url.endsWith(QStringLiteral(".mp3"));
}

void MicAudioDesktopPlayer::tap() {
    if (!options_.enableClick) {
        return;
    }
    tasks().start(isPlaying() ? pause() : play());
}

void MicAudioDesktopPlayer::onAudioCompleted() {
    // isPlayingDu_ stays set from here until the cue has been called 100 ms later, so a second
    // completion in between does not schedule another cue.
    if (!options_.playDu || isPlayingDu_) {
        return;
    }
    isPlayingDu_ = true;
    scheduler().singleShot(100, this, [this] {
        playCue_();
        isPlayingDu_ = false;
    });
}

void MicAudioDesktopPlayer::rebuild() {
    const bool visible = isReady_ && isValidUrl(options_.url);
    // Position and other changes that leave the playing state alone keep the present button and
    // its running animation.
    if (button_ && visible && shownPlaying_ == isPlaying()) {
        return;
    }
    if (button_) {
        button_->hide();
        // Deletion is deferred because a rebuild may be reached from this button's own tap
        // handler, which must return before the object goes.
        button_->deleteLater();
        button_ = nullptr;
    }
    if (!visible) {
        return;
    }
    shownPlaying_ = isPlaying();
    MicAudioLook look;
    look.bgColor = options_.bgColor;
    look.icons = MicAudioIcons::of(options_.isBlueIcon, true);
    look.size = options_.size;
    look.padding = SizeExtension::sw(10);
    QPointer<MicAudioDesktopPlayer> self(this);
    button_ = new TapTarget(micAudioFace(look, shownPlaying_, &scheduler()), [self] {
        if (self) {
            self->tap();
        }
    });
    // A playing button is fully opaque. An idle one is too, unless it has the blue icon or
    // finishPlayOpacity is set; then it drops to 0.5, also before its first playback.
    const bool fullOpacity = shownPlaying_ || (!options_.isBlueIcon && !options_.finishPlayOpacity);
    auto* opacity = new QGraphicsOpacityEffect(button_);
    opacity->setOpacity(fullOpacity ? 1 : 0.5);
    button_->setGraphicsEffect(opacity);
    layout_->addWidget(button_, 0, Qt::AlignCenter);
}
