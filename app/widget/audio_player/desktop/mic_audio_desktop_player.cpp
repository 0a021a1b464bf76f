#include "widget/audio_player/desktop/mic_audio_desktop_player.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>

#include "config/size_extension.h"
#include "framework/app_context.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "utils/audio_utils.h"
#include "widget/audio_player/level_decorations.h"

namespace {

// The circle of the round button around its icon.
QWidget* micAudioDisc(const QColor& color, QWidget* icon, qreal iconSize) {
    const qreal side = iconSize + SizeExtension::sw(20);
    BoxDecoration look;
    look.color = color;
    look.borderRadius = BorderRadius::circular(side / 2);
    auto* disc = new DecoratedBox(look);
    disc->setFixedSize(qRound(side), qRound(side));
    auto* layout = new QHBoxLayout(disc);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(icon, 0, Qt::AlignCenter);
    return disc;
}

}  // namespace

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
            self->isReady_ = true;
            self->rebuild();
        }
    });
}

bool MicAudioDesktopPlayer::isValidUrl(const QString& url) {
    return !url.isEmpty() && !url.contains(QStringLiteral("null")) &&
           url.endsWith(QStringLiteral(".mp3"));
}

void MicAudioDesktopPlayer::tap() {
    if (!options_.enableClick) {
        return;
    }
    AppContext::current("The round audio button").tasks().start(isPlaying() ? pause() : play());
}

void MicAudioDesktopPlayer::onAudioCompleted() {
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
    if (button_ && visible && shownPlaying_ == isPlaying()) {
        return;
    }
    if (button_) {
        button_->hide();
        button_->deleteLater();
        button_ = nullptr;
    }
    if (!visible) {
        return;
    }
    shownPlaying_ = isPlaying();
    const QString still = options_.isBlueIcon
                              ? QStringLiteral("assets/image/simulate/realtest_ic_narrate2.png")
                              : QStringLiteral("assets/image/simulate/voice_ic_exact_n.png");
    const QStringList frames =
        options_.isBlueIcon
            ? QStringList{QStringLiteral("assets/image/simulate/realtest_ic_narrate1.png"), still}
            : QStringList{still, QStringLiteral("assets/image/simulate/voice_ic_exact_p1.png")};
    QWidget* icon = shownPlaying_
                        ? static_cast<QWidget*>(new DynamicMic(frames, options_.size, &scheduler()))
                        : new ImageItem(still, options_.size, options_.size);
    QPointer<MicAudioDesktopPlayer> self(this);
    button_ = new TapTarget(micAudioDisc(options_.bgColor, icon, options_.size), [self] {
        if (self) {
            self->tap();
        }
    });
    const bool fullOpacity = shownPlaying_ || (!options_.isBlueIcon && !options_.finishPlayOpacity);
    auto* opacity = new QGraphicsOpacityEffect(button_);
    opacity->setOpacity(fullOpacity ? 1 : 0.5);
    button_->setGraphicsEffect(opacity);
    layout_->addWidget(button_, 0, Qt::AlignCenter);
}
