/*
 * Plays one address at a time through a chain of delayed coroutines: start waits 200 ms,
 * startAfterDelay clears away the old controller, and load creates the next one, waits for it and
 * shows it. Each start raises generation_, and a step that carries an older number gives up, so
 * the latest address wins. Beside this chain a repeating timer runs tick, which reports the
 * position and detects the end. Subclasses join in through the virtual hooks, and content_ is
 * swapped between the loading panel and the video by rebuild.
 */
#include "widget/video_player/base_video_player.h"

#include <QProgressBar>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_address_rewrite.h"
#include "lib_base/route/navigator.h"
#include "utils/clog.h"

namespace {

enum BaseVideoLoadOutcome { baseVideoLoaded, baseVideoFailed, baseVideoTimedOut };

}  // namespace

// The timer is created from the member environment_, as the parameter has been moved from by then;
// environment_ must therefore stay declared before positionTimer_.
BaseVideoPlayer::BaseVideoPlayer(QString url, bool autoPlay, bool rewindOnComplete, QWidget* parent,
                                 MediaEnvironment environment)
    : QWidget(parent),
      url_(std::move(url)),
      autoPlay_(autoPlay),
      rewindOnComplete_(rewindOnComplete),
      environment_(std::move(environment)),
      positionTimer_(environment_.scheduler->createRepeating()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // After construction, when the subclass is complete.
    environment_.scheduler->singleShot(0, this, [this] {
        start();
        rebuild();
    });
}

BaseVideoPlayer::~BaseVideoPlayer() {
    // The pause and dispose below can resume a start or load still waiting on the controller,
    // while this player is half destroyed: a new generation makes them end without a rebuild.
    ++generation_;
    positionTimer_->stop();
    if (controller_) {
        environment_.tasks->start(controller_->pause());
        environment_.tasks->start(controller_->dispose());
    }
}

// Setting the same address again does nothing, so it does not retry a failed load. An empty
// address removes the current video and leaves the loading panel up.
void BaseVideoPlayer::setUrl(QString url) {
    if (url == url_) {
        return;
    }
    url_ = std::move(url);
    start();
}

void BaseVideoPlayer::setRouteCheck(std::function<bool()> isOnCurrentRoute) {
    isOnCurrentRoute_ = std::move(isOnCurrentRoute);
}

bool BaseVideoPlayer::isOnCurrentRoute() const {
    if (isOnCurrentRoute_) {
        return isOnCurrentRoute_();
    }
    // A player that sits in no route counts as being on top.
    const Route* route = Route::of(this);
    return !route || route->isCurrent();
}

// Also works during loading, because load reads autoPlay_ only after initialization. Nothing here
// turns it on again, so later addresses do not start by themselves either.
void BaseVideoPlayer::cancelAutoPlay() {
    autoPlay_ = false;
    if (controller_) {
        environment_.tasks->start(controller_->pause());
    }
}

// With two address changes 100 ms apart, the first step wakes holding, say, generation 5, finds 6
// and ends; only the second goes on to load. Clearing the initialized flag first keeps tick from
// completing a video while the next one is being prepared.
void BaseVideoPlayer::start() {
    setHasInitialized(false);
    const int generation = ++generation_;
    completionHandled_ = false;
    positionTimer_->stop();
    positionTimer_->start(std::chrono::milliseconds(50),
                          [this] { environment_.tasks->start(tick()); });
    environment_.scheduler->singleShot(
        200, this, [this, generation] { environment_.tasks->start(startAfterDelay(generation)); });
}

QCoro::Task<> BaseVideoPlayer::startAfterDelay(int generation) {
    QPointer<BaseVideoPlayer> self(this);
    if (generation_ != generation) {
        co_return;
    }
    if (controller_) {
        co_await controller_->pause();
    }
    // The player may be deleted during the wait, so self is tested before any member is read. The
    // generation covers a newer start and a resume from inside the destructor, where self is still
    // set.
    if (!self || generation_ != generation) {
        co_return;
    }
    if (controller_) {
        // Taken out of controller_ first, so that rebuild replaces the view of the old controller
        // with the loading panel before disposal begins. The local pointer keeps the controller
        // alive until dispose has finished.
        const std::unique_ptr<MiniController> old = std::move(controller_);
        rebuild();
        co_await old->dispose();
        if (!self || generation_ != generation) {
            co_return;
        }
    }
    co_await load(generation);
}

QCoro::Task<> BaseVideoPlayer::initializeInto(MiniController* controller, MediaLatch outcome,
                                              std::shared_ptr<QString> error) {
    try {
        co_await controller->initialize();
        outcome.settle(baseVideoLoaded);
    } catch (const std::exception& failure) {
        *error = QString::fromUtf8(failure.what());
        // The message is stored before settling, because load reads it as soon as it resumes.
        outcome.settle(baseVideoFailed);
    }
}

QCoro::Task<> BaseVideoPlayer::load(int generation) {
    if (generation_ != generation) {
        co_return;
    }
    if (url_.isEmpty()) {
        clog("videoPlayer: skip initialization, URL is empty");
        co_return;
    }
    const QString address = MediaAddressRewrite::settings().rewriteVideo(url_);
    clog("videoPlayer mp4Url: " + address);
    QPointer<BaseVideoPlayer> self(this);
    try {
        controller_ =
            MiniController::network(address, environment_.engines, *environment_.scheduler);
        MiniController* controller = controller_.get();
        const MediaLatch initialized;
        const auto error = std::make_shared<QString>();
        environment_.scheduler->singleShot(
            loadLimitMs, controller, [initialized] { initialized.settle(baseVideoTimedOut); });
        // Runs as a task of its own, so load waits on the latch and not on the engine: the limit
        // can then end the wait even if initialize never returns.
        environment_.tasks->start(initializeInto(controller, initialized, error));
        const int outcome = co_await initialized;
        if (!self) {
            co_return;
        }
        // A timeout and a failure both leave through the catch below: the error is logged and the
        // loading panel stays.
        if (outcome == baseVideoTimedOut) {
            clog("videoPlayerController: initialize timeout");
            throw MediaEngineError(QStringLiteral("Video initialization timed out"));
        }
        if (outcome == baseVideoFailed) {
            throw MediaEngineError(*error);
        }
        if (generation_ == generation) {
            rebuild();
            onLoadVideo();
        }
        // Checked again because onLoadVideo runs subclass code, which may have set another
        // address.
        if (generation_ != generation) {
            co_return;
        }
        if (autoPlay_) {
            co_await controller_->play();
            // On a covered page the video does start, and is paused 50 ms later unless a newer
            // start has taken over.
            if (!isOnCurrentRoute()) {
                environment_.scheduler->singleShot(50, this, [this, generation] {
                    if (generation_ == generation && controller_) {
                        environment_.tasks->start(controller_->pause());
                    }
                });
            }
        }
        setHasInitialized(true);
        clog("videoPlayerController: initialize succeed");
    } catch (const std::exception& error) {
        if (self) {
            clog(QStringLiteral("videoPlayerController: initialize failed: ") + error.what());
        }
    }
}

void BaseVideoPlayer::disposeController() {
    if (controller_) {
        environment_.tasks->start(controller_->dispose());
    }
}

QCoro::Task<> BaseVideoPlayer::tick() {
    if (controller_ && controller_->isDisposed()) {
        co_return;
    }
    std::optional<qint64> polled;
    if (controller_) {
        QPointer<BaseVideoPlayer> self(this);
        polled = co_await controller_->position();
        if (!self) {
            co_return;
        }
        onPositionChanged(polled);
    }
    const qint64 duration = controller_ ? controller_->durationMs() : 0;
    const qint64 position = polled.value_or(controller_ ? controller_->positionMs() : 0);
    // Near the end the video completes once; moving away from the end starts a new run.
    if (!hasInitialized_ || duration - position >= endThreshold) {
        // With a duration of 60000 ms, position 59500 leaves 500 and still counts as running;
        // 59501 leaves 499 and goes on to complete.
        completionHandled_ = false;
        co_return;
    }
    if (completionHandled_) {
        co_return;
    }
    // Set before the wait, since further ticks arrive while the pause is pending and would
    // complete the video again.
    completionHandled_ = true;
    co_await controller_->pause();
    // Going back to 0 moves away from the end, so the next tick clears completionHandled_ and the
    // video can complete again. Staying at the end keeps it set.
    controller_->seekTo(rewindOnComplete_ ? 0 : duration);
    onVideoCompleted();
}

QWidget* BaseVideoPlayer::loading() {
    return blackLoadingBox();
}

QWidget* BaseVideoPlayer::blackLoadingBox() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("videoLoading"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The selector limits the black to the box; a bare rule would also reach the progress bar.
    box->setStyleSheet(QStringLiteral("#videoLoading { background: black; }"));
    auto* column = new QVBoxLayout(box);
    auto* busy = new QProgressBar;
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(qRound(SizeExtension::sw(40)));
    column->addWidget(busy, 0, Qt::AlignCenter);
    return box;
}

void BaseVideoPlayer::rebuild() {
    delete content_;
    content_ = controller_ && controller_->isLoaded()
                   ? static_cast<QWidget*>(new VideoPlayer(controller_.get()))
                   : loading();
    layout()->addWidget(content_);
    // Subclasses lay their controls over the video.
    content_->lower();
}
