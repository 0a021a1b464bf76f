/*
 * Shows a bar with a play button, a slider and two clocks for one recording, either a local file
 * or an online address. A tap goes through the shared AudioPlayerManager, which knows this bar by
 * its key, and then to the controller if the source has to be loaded. The player's state, position
 * and duration come back through the handlers at the end, which store them and redraw the bar from
 * the stored values.
 */
#include "page/exam/normal_exam/rkl_course/view/au_player.h"

#include <chrono>
#include <cmath>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QUuid>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "lib_audio_record/media_source_kind.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/normal_exam/rkl_course/view/audio_player_manager.h"
#include "utils/console_print.h"
#include "utils/date_time_utils.h"
#include "utils/toast_utils.h"
#include "widget/article_reading_record_widgets.h"
#include "widget/text/custom_text.h"

namespace {

constexpr QRgb kAuPlayerBarColor = 0xFFF6F9FB;
constexpr QRgb kAuPlayerTextColor = 0xFF203D40;

QString auPlayerClock(qint64 ms) {
    return DateTimeUtils::formatDuration(std::chrono::milliseconds(ms));
}

void auPlayerSetText(CustomText* view, const QString& text) {
    // Position reports that leave the clock text unchanged do not touch the view.
    if (view && view->span().text != text) {
        TextSpan span = view->span();
        span.text = text;
        view->setSpan(std::move(span));
    }
}

}  // namespace

// The random key tells this bar apart in the manager, even from another bar with the same
// recording. `environment.tasks` is dereferenced here and must not be null.
AuPlayer::AuPlayer(std::optional<QString> localPath, std::optional<QString> onlineUrl,
                   QWidget* parent, MediaEnvironment environment)
    : BaseState(parent),
      localPath_(std::move(localPath)),
      onlineUrl_(std::move(onlineUrl)),
      playerKey_(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      tasks_(*environment.tasks) {
    initAudioPlayer(this, std::make_unique<AudioPlayerController>(environment.engines()));
}

AuPlayer::~AuPlayer() {
    // Set before the stop, so that a report arriving during teardown is dropped by the handlers
    // instead of redrawing the bar.
    disposed_ = true;
    if (AppContext::isInstalled()) {
        AudioPlayerManager::instance().stop(playerKey_);
    }
}

QWidget* AuPlayer::buildContent() {
    using SizeExtension::setWidth;
    using SizeExtension::setWidthPx;
    BoxDecoration look;
    look.color = QColor::fromRgba(kAuPlayerBarColor);
    look.borderRadius = BorderRadius::circular(setWidth(8));
    auto* bar = new DecoratedBox(look);
    bar->setObjectName(QStringLiteral("auPlayerBar"));
    bar->setFixedHeight(setWidthPx(48));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(setWidthPx(4), 0, setWidthPx(12), 0);
    row->setSpacing(setWidthPx(8));

    playButton_ = new ImageItem(kIdleImage, setWidth(40), setWidth(40));
    playButton_->setObjectName(QStringLiteral("auPlayerButton"));
    // The click handler may outlive this object, so it holds a guarded pointer.
    QPointer<AuPlayer> self(this);
    row->addWidget(onClick(playButton_,
                           [self] {
                               if (self) {
                                   self->tasks_.start(self->playPauseAudio());
                               }
                           }),
                   0, Qt::AlignVCenter);

    const QColor ink = QColor::fromRgba(kAuPlayerTextColor);
    positionText_ = new CustomText(auPlayerClock(0), font_config::normal12(), ink);
    row->addWidget(positionText_, 0, Qt::AlignVCenter);

    slider_ = article_reading_record::positionSlider();
    slider_->setObjectName(QStringLiteral("auPlayerSlider"));
    slider_->setMinimum(0);
    slider_->setSingleStep(1);
    // Emitted while the handle is held, with a value in whole seconds, the unit rebuildBar gives
    // the slider.
    connect(slider_, &QSlider::sliderMoved, this, [this](int value) { onSliderChanged(value); });
    row->addWidget(slider_, 1, Qt::AlignVCenter);

    totalText_ = new CustomText(auPlayerClock(0), font_config::normal12(), ink);
    row->addWidget(totalText_, 0, Qt::AlignVCenter);
    // Brings the new views to the state already held, as the texts above start at zero.
    rebuildBar();
    return bar;
}

// Safe to call before buildContent has run: each view is checked for null, and the stored values
// wait for the build.
void AuPlayer::rebuildBar() {
    if (playButton_) {
        playButton_->setSource(playerState_ == AudioPlayerState::playing ? kPlayingImage
                                                                         : kIdleImage);
    }
    auPlayerSetText(positionText_, auPlayerClock(positionMs_));
    auPlayerSetText(totalText_, auPlayerClock(totalDurationMs_));
    if (slider_) {
        // Moved by the player, not dragged: no seek back.
        const QSignalBlocker quiet(slider_);
        const qint64 totalSeconds = totalDurationMs_ / 1000;
        // A maximum of at least 1 keeps a range while the duration is unknown or under a second. A
        // total of 65400 ms gives 65, and a position of 12900 ms gives 12.
        slider_->setMaximum(static_cast<int>(totalSeconds > 0 ? totalSeconds : 1));
        slider_->setValue(static_cast<int>(positionMs_ / 1000));
    }
}

QCoro::Task<> AuPlayer::playPauseAudio() {
    if (playerState_ == AudioPlayerState::playing) {
        co_await _pause();
        co_return;
    }
    // Done before _play, since a pause of all players afterwards would reach this one too.
    AudioPlayerManager::instance().pauseAll();
    co_await _play();
}

// A local path wins whenever one is set: if its file is missing, the toast appears and the online
// address is not tried.
QCoro::Task<> AuPlayer::_play() {
    if (localPath_) {
        return _playLocalAudio(*localPath_);
    }
    return _playOnlineAudio(onlineUrl_);
}

QCoro::Task<> AuPlayer::_pause() {
    AudioPlayerManager::instance().pause(playerKey_);
    co_return;
}

QCoro::Task<> AuPlayer::_playLocalAudio(QString path) {
    // Only a full path to a file is played; a relative one would depend on the working folder.
    const QFileInfo file(path);
    if (!file.isAbsolute() || !file.isFile()) {
        toastUtils().show(kMissingMessage);
        co_return;
    }
    co_await startPlaying(path);
}

QCoro::Task<> AuPlayer::_playOnlineAudio(std::optional<QString> address) {
    if (!address || !MediaSourceKind::isNetworkUrl(*address)) {
        toastUtils().show(kMissingMessage);
        co_return;
    }
    co_await startPlaying(address->trimmed());
}

// Takes the address by value, so the coroutine keeps its own copy while suspended.
QCoro::Task<> AuPlayer::startPlaying(QString address) {
    MediaEngine& player = audioPlayer();
    // Read before the manager's play call, which can change the playback state. Paused on the same
    // source, the player just continues from where it stood; with another source, or after a stop,
    // the address is loaded by playAudio.
    const bool resumes = player.source() == AudioPlayerController::classify(address) &&
                         player.playbackState() == MediaPlaybackState::paused;
    AudioPlayerManager::instance().play(player, playerKey_);
    if (!resumes) {
        co_await audioPlayerController().playAudio(address);
    }
}

void AuPlayer::onSliderChanged(double seconds) {
    // The stored position changes first, so the clock follows the drag without waiting for the
    // player's report. A value of 12 shows and seeks to 12000 ms.
    positionMs_ = static_cast<qint64>(std::floor(seconds)) * 1000;
    rebuildBar();
    audioPlayer().seek(positionMs_);
}

void AuPlayer::onAudioPlayerState(AudioPlayerState state) {
    if (disposed_) {
        return;
    }
    // This stored state decides both the button image and whether the next tap pauses or plays.
    playerState_ = state;
    rebuildBar();
}

void AuPlayer::onAudioPlayerPosition(qint64 positionMs, qint64 /*durationMs*/) {
    if (disposed_) {
        return;
    }
    positionMs_ = positionMs;
    rebuildBar();
}

void AuPlayer::onAudioPlayerDuration(qint64 durationMs) {
    if (disposed_) {
        return;
    }
    totalDurationMs_ = durationMs;
    rebuildBar();
}

// Only `paused` stops the sound; on `inactive` playback goes on, and `resumed` does not restart
// it.
void AuPlayer::didPageLifecycleChanged(AppLifecycleState state) {
    switch (state) {
        case AppLifecycleState::paused:
            tasks_.start(_pause());
            printToConsole(toString(state));
            break;
        case AppLifecycleState::inactive:
        case AppLifecycleState::resumed:
        case AppLifecycleState::detached:
            printToConsole(toString(state));
            break;
        case AppLifecycleState::hidden:
            break;
    }
}
