/*
 * Shows one comment's audio as a button, a bar and a total time, and drives the shared engine
 * through SharedEngineAudioView. A click goes through togglePlay() to the base's play or pause,
 * and the engine's reports come back through onAudioStateChanged(). State is kept in the base
 * class; refresh() is the one place that copies it to the widgets, so a handler that changes state
 * must call it afterwards.
 */
#include "widget/audio_player/desktop/desktop_message_audio_player1.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/image_item.h"
#include "utils/clog.h"

namespace {

const QString messagePlayerPlayingImage =
    QStringLiteral("assets/image/windows/comment_ic_plag_white@2x.png");
const QString messagePlayerIdleImage =
    QStringLiteral("assets/image/windows/comment_ic_pause_white@2x.png");

QString messagePlayerBoolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

DesktopMessageAudioPlayer1::DesktopMessageAudioPlayer1(TaskSet& tasks, QString url,
                                                       std::function<void()> onPlay,
                                                       QWidget* parent,
                                                       GlobalAudioDesktopManager* engine)
    : SharedEngineAudioView(tasks, std::move(url), std::move(onPlay), engine, parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(SizeExtension::sw(8)));
    const int side = qRound(SizeExtension::sw(20));
    icon_ = new ImageItem(messagePlayerIdleImage, side, side);
    // The click handler holds a QPointer, which turns null once the view is deleted, so a late
    // click does nothing.
    QPointer<DesktopMessageAudioPlayer1> self(this);
    button_ = onCustomClick(icon_, [self] {
        if (self) {
            self->tasks().start(self->togglePlay());
        }
    });
    row->addWidget(button_);

    middle_ = new QStackedWidget;
    SharedEngineProgressBar::Options bar;
    bar.trackColor = QColor(255, 255, 255, 77);
    bar.playedColor = Qt::white;
    bar.onSeek = [this](qreal x, qreal width) { seekAt(x, width); };
    bar_ = new SharedEngineProgressBar(bar);
    middle_->addWidget(bar_);
    auto* noAudio = sharedEngineTimeLabel(Qt::white, 12);
    noAudio->setText(QStringLiteral("--:--"));
    middle_->addWidget(noAudio);
    middle_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height is pinned to the bar's hint, so the row keeps its height when the stack switches
    // to the "--:--" page.
    middle_->setFixedHeight(bar_->sizeHint().height());
    row->addWidget(middle_, 1);

    durationLabel_ = sharedEngineTimeLabel(Qt::white, 12);
    row->addWidget(durationLabel_);
    // refresh() writes to the icon, button, stack, bar and label without null checks, so it can
    // run only after all of them exist.
    refresh();
    tasks.start(preloadDuration());
}

DesktopMessageAudioPlayer1::~DesktopMessageAudioPlayer1() {
    // Stopping has to happen here and not be left to the base destructor, which just removes the
    // listeners.
    stopOwnAudio();
}

void DesktopMessageAudioPlayer1::setUrl(QString url) {
    replaceUrl(std::move(url));
}

QString DesktopMessageAudioPlayer1::buttonImage() const {
    return isValidUrl() && !isPlaying() ? messagePlayerIdleImage : messagePlayerPlayingImage;
}

// The bar is filled only while playing, so pausing empties it while the label goes on showing the
// total. At 15000 of 60000 ms the fraction is 0.25 and the label reads 01:00. A total of zero
// skips the division.
void DesktopMessageAudioPlayer1::refresh() {
    const bool valid = isValidUrl();
    icon_->setSource(buttonImage());
    button_->setObjectName(valid ? QStringLiteral("message_audio_btn_") + url() : QString());
    middle_->setCurrentIndex(valid ? 0 : 1);
    const qint64 total = valid ? duration().value_or(0) : 0;
    double fraction = 0;
    if (isPlaying() && total >= 1) {
        fraction = double(position().value_or(0)) / double(total);
    }
    bar_->setFraction(fraction);
    durationLabel_->setText(sharedEngineTimeText(total));
}

QCoro::Task<> DesktopMessageAudioPlayer1::togglePlay() {
    // Without a valid address nothing can play, but the page's callback still runs. The play
    // branch needs no such call, because playOwnAudio() runs the callback itself.
    if (!isValidUrl()) {
        runOnPlay();
    } else if (isPlaying()) {
        co_await pauseOwnAudio();
    } else {
        co_await playOwnAudio();
    }
}

void DesktopMessageAudioPlayer1::seekAt(qreal x, qreal width) {
    // Refused while idle, when refresh() would show no position anyway. With 10000 ms, x = 50 on a
    // width of 200 seeks to 2500 ms; an x outside the bar clamps to one of its ends.
    if (!isPlaying() || width <= 0 || !duration()) {
        return;
    }
    const double fraction = std::clamp(x / width, 0.0, 1.0);
    seekOwnAudio(qint64(std::floor(fraction * double(*duration()))));
}

void DesktopMessageAudioPlayer1::onAudioStateChanged(const AudioDesktopPlayRequest* request,
                                                     bool playing) {
    const bool isThis = isThisPlayer(request);
    clog("_onAudioStateChanged for : request.url=" +
         (request ? request->url : QStringLiteral("null")) + ", widget.url=" + url() +
         ", isThisPlayer=" + messagePlayerBoolText(isThis) +
         ", isPlaying=" + messagePlayerBoolText(playing));
    // Without a request the engine was stopped; the view keeps what it shows.
    if (!request) {
        return;
    }
    // A request for another address also lands here and turns this view idle.
    setPlaying(isThis && playing);
    refresh();
}

void DesktopMessageAudioPlayer1::onOwnAudioCompleted() {
    setPlaying(false);
    // setTimes() replaces both values, so the known duration is handed back to keep the total on
    // the label.
    setTimes(std::nullopt, duration());
    refresh();
}
