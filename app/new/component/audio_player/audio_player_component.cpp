/*
 * Builds the comment player's view and ties it to a logic registered under a tag of its own. Taps
 * and seeks go down to the logic as tasks, while the player's reports come back through the
 * observable state, whose changes redraw the image and the bar. On creation it either plays at
 * once or only asks for the duration. The destructor takes the logic out of the registry and
 * closes it.
 */
#include "new/component/audio_player/audio_player_component.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>

#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "new/component/audio_player/audio_player_logic.h"
#include "widget/audio_player/audio_seek_bar.h"

namespace {

// The registry tag of a new component: the time in milliseconds, moved on past any tag a
// component created in the same millisecond holds.
QString audioPlayerComponentTag() {
    const ControllerRegistry& registry = ControllerRegistry::instance();
    qint64 stamp = QDateTime::currentMSecsSinceEpoch();
    // If 1000 is the present time and 1000 and 1001 are taken, the tag becomes 1002.
    while (registry.isRegistered<AudioPlayerLogic>(QString::number(stamp))) {
        ++stamp;
    }
    return QString::number(stamp);
}

}  // namespace

AudioPlayerComponent::AudioPlayerComponent(Options options, MethodChannelLibBase& libBase,
                                           TaskSet& tasks, QWidget* parent)
    : QWidget(parent), tasks_(tasks), tag_(audioPlayerComponentTag()) {
    auto state = std::make_shared<AudioPlayerComponentState>();
    state->url = options.url;
    logic_ = ControllerRegistry::instance().putPermanent(
        std::make_shared<AudioPlayerLogic>(libBase, tasks_, std::move(state)), tag_);
    logic_->start();
    // The logic needs its player before anything below can tap, seek, play or probe.
    logic_->initAudioPlayer(logic_.get(), std::move(options.controller));

    setFixedHeight(qRound(SizeExtension::sw(40)));
    auto* row = new QHBoxLayout(this);
    const int padding = qRound(SizeExtension::sw(4));
    row->setContentsMargins(padding, padding, qRound(SizeExtension::sw(12)), padding);
    const int side = qRound(SizeExtension::sw(32));
    image_ = new ImageItem(playImage(), side, side);
    // Taps, seeks and the probe below all hold this guarded pointer, which turns null once the
    // component is destroyed.
    QPointer<AudioPlayerComponent> self(this);
    playButton_ = new TapTarget(image_, [self, onClick = options.onClickPlayer] {
        if (self) {
            self->tasks_.start(self->logic_->clickPlayer(onClick));
        }
    });
    row->addWidget(playButton_, 0, Qt::AlignCenter);
    AudioSeekBar::Options bar;
    // An alpha of 51 out of 255 leaves the unplayed track at 20 % white over the teal.
    bar.trackColor = QColor(255, 255, 255, 51);
    bar.playedColor = Qt::white;
    bar.labelColor = Qt::white;
    bar.labelSize = 12;
    bar.onSeek = [self](qint64 positionMs) {
        if (self) {
            self->tasks_.start(self->logic_->audioPlayerController().seekAudio(positionMs));
        }
    };
    seekBar_ = new AudioSeekBar(bar);
    row->addWidget(seekBar_, 1);

    AudioPlayerComponentState& shown = logic_->state();
    // The new value is ignored: `refresh` reads the whole state again, so image and bar are always
    // drawn from the same moment.
    shown.isPlaying.ever(this, [this](const bool&) { refresh(); });
    shown.position.ever(this, [this](const qint64&) { refresh(); });
    shown.duration.ever(this, [this](const qint64&) { refresh(); });
    refresh();

    if (options.autoPlay) {
        // The duration comes with playback's reports; a probe now would load the player again.
        tasks_.start(logic_->clickPlayer());
    } else {
        // The view is passed as a parameter, not captured: parameters live in the coroutine, while
        // captures would die with this temporary lambda at the first suspension.
        tasks_.start([](QPointer<AudioPlayerComponent> view) -> QCoro::Task<> {
            const QString url = view->logic_->state().url;
            const std::optional<qint64> duration =
                co_await view->logic_->audioPlayerController().getAudioDuration(url);
            // The view is checked again after the wait, and an unknown duration leaves the state
            // as it was.
            if (view && duration) {
                view->logic_->state().duration.set(*duration);
            }
        }(self));
    }
}

AudioPlayerComponent::~AudioPlayerComponent() {
    // The comment stops with its view rather than playing on with nothing to stop it.
    ControllerRegistry& registry = ControllerRegistry::instance();
    // The entry is removed only while the tag still leads to this logic, so another one registered
    // under it is left alone.
    if (registry.find<AudioPlayerLogic>(tag_) == logic_) {
        registry.remove<AudioPlayerLogic>(tag_);
    }
    logic_->close();
}

QString AudioPlayerComponent::playImage() const {
    // A missing logic counts as not playing.
    return logic_ && logic_->state().isPlaying.value()
               ? QStringLiteral("assets/image/windows/coursefull_ic_play@2x.png")
               : QStringLiteral("assets/image/windows/coursefull_ic_pause@2x.png");
}

void AudioPlayerComponent::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0xFF2BC5D6));
    // A corner radius of half the height makes the ends round: 20 for a bar 40 high.
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
}

void AudioPlayerComponent::refresh() {
    // Needs the logic, the image and the bar, so the constructor subscribes only after creating
    // all three.
    const AudioPlayerComponentState& shown = logic_->state();
    image_->setSource(playImage());
    seekBar_->setProgress(shown.position.value(), shown.duration.value());
}
