/*
 * Plays one video under a fading control bar and replaces it when the address changes. After a
 * short delay a coroutine releases the previous controller, loads a new one and plays it if the
 * page is on top. generation_ rises with each start, and the coroutine compares it after its waits
 * to learn whether a later start has overtaken it. Value changes of the controller lead to
 * rebuild(), which keeps the video frame where it can but makes new controls, so whether the bar
 * shows is kept outside the widget.
 */
#include "widget/video_player/ohos_video_player.h"

#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_audio_record/media_address_rewrite.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"
#include "widget/text/custom_text.h"
#include "widget/video_player/base_video_player.h"
#include "widget/video_player/desktop_video_players.h"
#include "widget/video_player/video_progress_indicator.h"

namespace {

// Shown when the process starts; afterwards whatever the last controls left.
bool customControlsShown = true;

CustomText* customControlsTime(qint64 ms) {
    return new CustomText(CustomControls::formatTime(ms),
                          font_config::textStyle(font_config::kNormalWeight, 14), Qt::white);
}

}  // namespace

CustomControls::CustomControls(MiniController* controller, TaskSet& tasks, QWidget* parent,
                               MediaScheduler& scheduler)
    : QWidget(parent), controller_(controller), tasks_(tasks), scheduler_(scheduler) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch();

    bar_ = new QWidget;
    bar_->setObjectName(QStringLiteral("customControlsBar"));
    bar_->setAttribute(Qt::WA_StyledBackground);
    // The gradient runs upwards from 40 % black (102 of 255) at the bottom edge to clear at half
    // height. The name selector keeps it off the child widgets.
    bar_->setStyleSheet(
        QStringLiteral("#customControlsBar { background: qlineargradient(x1:0, y1:1, x2:0, y2:0, "
                       "stop:0 rgba(0,0,0,102), stop:0.5 rgba(0,0,0,0)); }"));
    auto* row = new QHBoxLayout(bar_);
    const int gap = qRound(SizeExtension::sw(8));
    row->setContentsMargins(gap, gap * 3, gap * 2, gap);
    row->setSpacing(gap);
    playPause_ = new ImageItem(ImageUtil::assetPath(playPauseImage()), SizeExtension::sw(28),
                               SizeExtension::sw(28));
    row->addWidget(onCustomClick(playPause_, [this] { pressPlayPause(); }));
    const VideoPlayerValue value = controller_ ? controller_->value() : VideoPlayerValue();
    // Both time labels are fixed when built; they move on because rebuild() replaces the controls
    // as the value changes.
    row->addWidget(customControlsTime(value.position));
    row->addWidget(new VideoProgressIndicator(controller_, tasks_), 1);
    row->addWidget(customControlsTime(value.duration));
    column->addWidget(bar_);

    barEffect_ = new QGraphicsOpacityEffect(bar_);
    // Starts at the shared state without a fade, otherwise the bar would flicker whenever new
    // controls take over.
    barEffect_->setOpacity(customControlsShown ? 1.0 : 0.0);
    bar_->setGraphicsEffect(barEffect_);
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(fadeMs);
    connect(fade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& opacity) { barEffect_->setOpacity(opacity.toDouble()); });
}

CustomControls::~CustomControls() {
    ++hideGeneration_;
}

bool CustomControls::controlsShown() {
    return customControlsShown;
}

// Whole seconds are cut, not rounded: 59999 ms gives "00:59". Negative times count as 0.
QString CustomControls::formatTime(qint64 ms) {
    const qint64 seconds = std::max<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Raising the generation makes a pending hide timer do nothing. Deletion is deferred because this
// can be reached from a click on these very controls: play() publishes a value, and that runs
// rebuild().
void CustomControls::retire() {
    ++hideGeneration_;
    hide();
    deleteLater();
}

void CustomControls::mousePressEvent(QMouseEvent* event) {
    // Accepting the press keeps it from the parent and has Qt send the matching release here.
    event->accept();
}

void CustomControls::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A press that is dragged off the area and let go outside does not count as a tap.
    if (rect().contains(event->position().toPoint())) {
        onControlInteraction();
    }
}

void CustomControls::onControlInteraction() {
    customControlsShown = !customControlsShown;
    fadeBar();
    // A bar brought up while the video is paused gets no timer and stays until the next tap.
    if (isPlaying() && customControlsShown) {
        startHideTimer();
    }
}

// The latest timer wins. If these controls are shown at 0 s, hidden at 1 s and shown again at 2 s,
// the first timer fires at 3 s with an old number and does nothing; the second hides the bar at 5
// s.
void CustomControls::startHideTimer() {
    const int generation = ++hideGeneration_;
    scheduler_.singleShot(hideDelayMs, this, [this, generation] {
        if (generation == hideGeneration_ && customControlsShown) {
            customControlsShown = false;
            fadeBar();
        }
    });
}

void CustomControls::fadeBar() {
    fade_->stop();
    // Starting from the present opacity lets a tap in mid-fade turn the bar round without a jump.
    fade_->setStartValue(barEffect_->opacity());
    fade_->setEndValue(customControlsShown ? 1.0 : 0.0);
    fade_->start();
}

// During a fade this reports the opacity being faded to, so a bar that has just begun to hide
// already gives 0.
double CustomControls::barOpacity() const {
    return fade_->state() == QAbstractAnimation::Running ? fade_->endValue().toDouble()
                                                         : barEffect_->opacity();
}

QString CustomControls::playPauseImage() const {
    return isPlaying() ? QStringLiteral("windows/coursefull_ic_play@2x")
                       : QStringLiteral("windows/coursefull_ic_pause@2x");
}

void CustomControls::pressPlayPause() {
    if (!controller_) {
        return;
    }
    if (controller_->isPlaying()) {
        tasks_.start(controller_->pause());
    } else {
        tasks_.start(controller_->play());
    }
    // The call above may already have retired these controls through rebuild(); they can still be
    // used here because retire() only schedules the deletion.
    if (playPause_) {
        playPause_->setSource(ImageUtil::assetPath(playPauseImage()));
    }
}

OhosVideoPlayer::OhosVideoPlayer(QString url, QWidget* parent, MediaEnvironment environment)
    : QWidget(parent), url_(std::move(url)), environment_(std::move(environment)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Puts the loading box in place, since the first start is still a delay away.
    rebuild();
    startPlay();
}

OhosVideoPlayer::~OhosVideoPlayer() {
    ++generation_;
    if (controller_) {
        // Disconnected first, so that pausing and disposing cannot call rebuild() on a widget
        // being destroyed. The release task takes ownership and can outlive the player.
        disconnect(controller_.get(), nullptr, this, nullptr);
        environment_.tasks->start(release(std::move(controller_)));
    }
}

void OhosVideoPlayer::setUrl(QString url) {
    if (url == url_) {
        return;
    }
    url_ = std::move(url);
    startPlay();
}

void OhosVideoPlayer::setRouteCheck(std::function<bool()> isOnPage) {
    isOnPage_ = std::move(isOnPage);
}

// A check that was set decides alone. Otherwise a player outside any route counts as on its page,
// and so does one whose route is covered by a top route with an empty name.
bool OhosVideoPlayer::isOnPage() const {
    if (isOnPage_) {
        return isOnPage_();
    }
    const Route* route = Route::of(this);
    if (!route || route->isCurrent()) {
        return true;
    }
    const AppNavigation* navigation = AppNavigation::of(this);
    const QStringList names = navigation ? navigation->routeStack().routeNames() : QStringList();
    return !names.isEmpty() && names.last().isEmpty();
}

// Two addresses within 200 ms leave two timers, but the first calls restart() with an outdated
// number and ends there, so only the second address is loaded.
void OhosVideoPlayer::startPlay() {
    const int generation = ++generation_;
    environment_.scheduler->singleShot(
        startDelayMs, this, [this, generation] { environment_.tasks->start(restart(generation)); });
}

// Static and owning the controller, so it needs no living player. The pause has to come first, as
// a disposed controller ignores it.
QCoro::Task<> OhosVideoPlayer::release(std::unique_ptr<MiniController> controller) {
    co_await controller->pause();
    co_await controller->dispose();
}

QCoro::Task<> OhosVideoPlayer::restart(int generation) {
    // A later start does this itself; the video of an earlier start still loading goes with it.
    if (generation != generation_) {
        co_return;
    }
    QPointer<OhosVideoPlayer> self(this);
    if (controller_) {
        disconnect(controller_.get(), nullptr, this, nullptr);
        std::unique_ptr<MiniController> old = std::move(controller_);
        // With controller_ now empty this brings back the loading box, so the old picture is
        // hidden before its controller is disposed.
        rebuild();
        co_await release(std::move(old));
        if (!self || generation != generation_) {
            co_return;
        }
    }
    co_await initializePlay(generation);
}

QCoro::Task<> OhosVideoPlayer::initializePlay(int generation) {
    const QString address = MediaAddressRewrite::settings().rewriteVideo(url_);
    qDebug().noquote() << "videoPlayer mp4Url: " + address;
    QPointer<OhosVideoPlayer> self(this);
    controller_ = MiniController::network(address, environment_.engines, *environment_.scheduler);
    QPointer<MiniController> controller = controller_.get();
    // Connected before loading, so the value published on success already builds the video frame.
    connect(controller, &MiniController::valueChanged, this, &OhosVideoPlayer::rebuild);
    try {
        co_await controller->initialize();
    } catch (const std::exception&) {
        // The spinner stays; nothing is reported.
        co_return;
    }
    // initialize() also returns normally when the controller was disposed meanwhile, so a normal
    // return does not yet prove that this video is still wanted.
    if (!self || !controller || generation != generation_) {
        co_return;
    }
    rebuild();
    if (isOnPage()) {
        environment_.tasks->start(controller->play());
    }
}

qreal OhosVideoPlayer::aspectRatio() const {
    return controller_ && controller_->isLoaded() ? controller_->value().aspectRatio()
                                                  : kLoadingAspectRatio;
}

// While loading, a width of 355 gives 355 / 1.777, rounded to 200.
int OhosVideoPlayer::heightForWidth(int width) const {
    return qRound(width / aspectRatio());
}

void OhosVideoPlayer::rebuild() {
    // A controller that is still loading counts as none, so the loading box stays as it is through
    // its early value changes.
    MiniController* controller =
        controller_ && controller_->isLoaded() ? controller_.get() : nullptr;
    // The frame stays while its video and shape do; the controls are new at every rebuild.
    const bool sameFrame = content_ && shownController_ == controller &&
                           qFuzzyCompare(content_->aspectRatio(), aspectRatio());
    // A drag on the progress bar keeps the controls it started on.
    const bool dragging = sameFrame && controls_ && controls_->underMouse() &&
                          QGuiApplication::mouseButtons() != Qt::NoButton;
    // The scrubber inside the controls holds the state of the drag and would lose it with them.
    // The skipped update is made up at the next rebuild.
    if (dragging) {
        return;
    }
    if (controls_) {
        controls_->retire();
        controls_ = nullptr;
    }
    if (!sameFrame) {
        if (content_) {
            content_->hide();
            content_->deleteLater();
        }
        shownController_ = controller;
        // The old stack goes with the old content, so the pointer is cleared before a new one may
        // be made.
        stack_ = nullptr;
        QWidget* inner = BaseVideoPlayer::blackLoadingBox();
        if (controller) {
            stack_ = new QWidget;
            auto* layers = new QGridLayout(stack_);
            layers->setContentsMargins(0, 0, 0, 0);
            layers->addWidget(new VideoPlayer(controller), 0, 0);
            inner = stack_;
        }
        content_ = new AspectRatioBox(aspectRatio(), inner);
        layout()->addWidget(content_);
        // The ratio may have changed, so the parent layout has to ask heightForWidth() again.
        updateGeometry();
    }
    // The loading box gets no controls, which is what showsVideo() goes by.
    if (stack_) {
        controls_ =
            new CustomControls(controller, *environment_.tasks, nullptr, *environment_.scheduler);
        // The same cell as the video; the widget added later lies on top and so gets the taps.
        qobject_cast<QGridLayout*>(stack_->layout())->addWidget(controls_, 0, 0);
    }
}
