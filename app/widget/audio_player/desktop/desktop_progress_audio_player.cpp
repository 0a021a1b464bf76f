/*
 * Shows an audio with its elapsed time, a draggable bar and its total, played on the shared engine
 * through SharedEngineAudioView. A tap starts or pauses playback, a press or drag on the bar
 * seeks, and the engine's reports return through the overridden handlers. Each handler updates the
 * base's state first and then calls refresh(), which redraws every widget from that state. A
 * duration of 0 stands for a length that is not known yet.
 */
#include "widget/audio_player/desktop/desktop_progress_audio_player.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"

namespace {

const QString progressPlayerPlayingImage =
    QStringLiteral("assets/image/windows/comment_ic_plag_white@2x.png");
const QString progressPlayerIdleImage =
    QStringLiteral("assets/image/windows/comment_ic_pause_white@2x.png");
const QColor progressPlayerTeal = QColor::fromRgba(0xFF2BC5D6);

QString progressPlayerBoolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

DesktopProgressAudioPlayer::DesktopProgressAudioPlayer(TaskSet& tasks, QString url,
                                                       std::function<void()> onPlay,
                                                       QWidget* parent,
                                                       GlobalAudioDesktopManager* engine)
    : SharedEngineAudioView(tasks, std::move(url), std::move(onPlay), engine, parent) {
    clog("initState --");
    // Both times start at 0 rather than empty, so the first refresh() shows 00:00 on both labels.
    setTimes(0, 0);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(SizeExtension::sw(8)));

    auto* square = new QWidget;
    square->setObjectName(QStringLiteral("progressAudioButton"));
    // The attribute has Qt paint the style sheet's background on this plain widget. The selector
    // names the object, so the icon inside does not inherit the teal box.
    square->setAttribute(Qt::WA_StyledBackground);
    square->setStyleSheet(QStringLiteral("#progressAudioButton { background: %1; border-radius: "
                                         "4px; }")
                              .arg(progressPlayerTeal.name()));
    const int side = qRound(SizeExtension::sw(24));
    square->setFixedSize(side, side);
    auto* inner = new QHBoxLayout(square);
    inner->setContentsMargins(0, 0, 0, 0);
    const int iconSide = qRound(SizeExtension::sw(12));
    icon_ = new ImageItem(progressPlayerIdleImage, iconSide, iconSide);
    inner->addWidget(icon_, 0, Qt::AlignCenter);
    // The handler checks this pointer because it may be called after the view has been deleted.
    QPointer<DesktopProgressAudioPlayer> self(this);
    row->addWidget(onCustomClick(square, [self] {
        if (self) {
            self->tasks().start(self->tap());
        }
    }));

    const QColor grey = KXTheme::ff203d40With50();
    positionLabel_ = sharedEngineTimeLabel(grey, 12);
    row->addWidget(positionLabel_);
    SharedEngineProgressBar::Options bar;
    bar.trackColor = QColor::fromRgba(0xFFF0F3F5);
    bar.playedColor = progressPlayerTeal;
    bar.trackHeight = 4;
    bar.dotDiameter = SizeExtension::sw(8);
    // With this set, each mouse move with the left button held calls seekByDx() too, not just the
    // first press.
    bar.followsDrag = true;
    bar.onSeek = [this](qreal x, qreal width) { seekByDx(x, width); };
    bar_ = new SharedEngineProgressBar(bar);
    row->addWidget(bar_, 1);
    durationLabel_ = sharedEngineTimeLabel(grey, 12);
    row->addWidget(durationLabel_);
    // Every widget that refresh() touches exists from here on; calling it earlier would use
    // pointers that are not set.
    refresh();
    tasks.start(preloadDuration());
}

// Sends no stop to the engine. The base destructor removes the listeners, so no report reaches the
// view after that.
DesktopProgressAudioPlayer::~DesktopProgressAudioPlayer() {
    clog("dispose --");
}

void DesktopProgressAudioPlayer::setUrl(QString url) {
    // An unchanged address must leave here: the check inside replaceUrl() would not prevent
    // setTimes() below from clearing the times of a running audio.
    if (url == this->url()) {
        return;
    }
    clog("didUpdateWidget url " + this->url() + " ," + url);
    replaceUrl(std::move(url));
    setTimes(0, 0);
    refresh();
}

QString DesktopProgressAudioPlayer::buttonImage() const {
    return isPlaying() ? progressPlayerPlayingImage : progressPlayerIdleImage;
}

// Unlike a view that empties its bar when paused, this one keeps showing the reached position. At
// 30000 of 120000 ms the bar stands at 0.25 and the labels read 00:30 and 02:00. The test for a
// positive total avoids dividing by zero.
void DesktopProgressAudioPlayer::refresh() {
    icon_->setSource(buttonImage());
    const qint64 total = duration().value_or(0);
    const qint64 elapsed = position().value_or(0);
    bar_->setFraction(total > 0 ? double(elapsed) / double(total) : 0.0);
    positionLabel_->setText(sharedEngineTimeText(elapsed));
    durationLabel_->setText(sharedEngineTimeText(total));
}

QCoro::Task<> DesktopProgressAudioPlayer::tap() {
    // Pausing leaves without running the page's callback, and pauseOwnAudio() does nothing if the
    // engine holds another view's request.
    if (isPlaying()) {
        co_await pauseOwnAudio();
        co_return;
    }
    runOnPlay();
    co_await playOwnAudio();
}

// Works while paused as well, since it asks for a known length and not for playback;
// seekOwnAudio() still ignores it unless the engine holds this view's request. With 80000 ms, x =
// 75 on a width of 300 gives 20000 ms, and x = 400 clamps to the full 80000.
void DesktopProgressAudioPlayer::seekByDx(qreal x, qreal width) {
    const qint64 total = duration().value_or(0);
    if (total <= 0 || width <= 0) {
        return;
    }
    const double fraction = std::clamp(x / width, 0.0, 1.0);
    seekOwnAudio(qint64(std::floor(double(total) * fraction)));
}

void DesktopProgressAudioPlayer::onAudioStateChanged(const AudioDesktopPlayRequest* request,
                                                     bool playing) {
    const bool isThis = isThisPlayer(request);
    clog("_onState req " + (request ? request->url : QStringLiteral("null")) + ", " +
         progressPlayerBoolText(isThis) + " ," + progressPlayerBoolText(playing));
    // A null request makes isThis false, so a stopped engine also turns the button idle. The times
    // are left alone.
    setPlaying(isThis && playing);
    refresh();
}

void DesktopProgressAudioPlayer::onOwnAudioCompleted() {
    clog("onComplete ---");
    setPlaying(false);
    // Goes back to the start but hands the duration in again, because setTimes() overwrites both
    // values.
    setTimes(0, duration());
    refresh();
}

void DesktopProgressAudioPlayer::onPreloadStarted() {
    clog("_preloadDuration start");
}

// Reached only when a length was found for the address still shown; a failed lookup logs its error
// in the base class instead.
void DesktopProgressAudioPlayer::onPreloadFinished(qint64 durationMs) {
    clog("_preloadDuration " + QString::number(durationMs));
}
