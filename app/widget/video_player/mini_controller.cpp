/*
 * Runs one video on a media engine and publishes its state as value snapshots, which a widget
 * below watches to switch between a blank page and the picture. Play requests, engine reports and
 * position polls meet in that value: a handler edits a copy and hands it to setValue(), which
 * signals real changes. applyPlayPause() carries the playing flag to the engine, but not before
 * initialize() has loaded the source. dispose() comes last; it gives up the engine, and the
 * playback calls then return early.
 */
#include "widget/video_player/mini_controller.h"

#include <algorithm>

#include <QHashFunctions>
#include <QPointer>
#include <QStackedLayout>

VideoPlayerValue VideoPlayerValue::erroneous(QString message) {
    VideoPlayerValue value;
    value.errorDescription = std::move(message);
    return value;
}

// A 1920 by 1080 video gives about 1.78. The zero tests come before the division, and a negative
// ratio falls back to 1.0, so callers can divide by the result.
double VideoPlayerValue::aspectRatio() const {
    if (!isInitialized || size.width() == 0 || size.height() == 0) {
        return 1.0;
    }
    const double ratio = size.width() / size.height();
    return ratio > 0 ? ratio : 1.0;
}

size_t qHash(const VideoPlayerValue& value, size_t seed) {
    size_t ranges = 0;
    for (const DurationRange& range : value.buffered) {
        ranges = qHashMulti(ranges, range.start, range.end);
    }
    // The presence of an error is hashed apart from its text, so no error and an empty message
    // feed different input.
    return qHashMulti(seed, value.duration, value.position, ranges, value.isPlaying,
                      value.isBuffering, value.playbackSpeed,
                      value.errorDescription.value_or(QString()),
                      value.errorDescription.has_value(), value.size.width(), value.size.height(),
                      value.isInitialized);
}

MiniController::MiniController(QString url, std::unique_ptr<MediaEngine> engine,
                               MediaScheduler& scheduler, QObject* parent)
    : QObject(parent), url_(std::move(url)), engine_(std::move(engine)), scheduler_(scheduler) {
    connect(engine_.get(), &MediaEngine::stateChanged, this, &MiniController::onEngineStateChanged);
    // Reports that arrive before initialisation are dropped here and in the size handler;
    // onInitialised() reads both numbers from the engine itself.
    connect(engine_.get(), &MediaEngine::durationChanged, this, [this](qint64 duration) {
        if (value_.isInitialized) {
            VideoPlayerValue next = value_;
            next.duration = duration;
            setValue(std::move(next));
        }
    });
    connect(engine_.get(), &MediaEngine::frameSizeChanged, this, [this](QSize size) {
        if (value_.isInitialized) {
            VideoPlayerValue next = value_;
            next.size = QSizeF(size);
            setValue(std::move(next));
        }
    });
}

MiniController::~MiniController() = default;

std::unique_ptr<MiniController> MiniController::network(QString url,
                                                        const MediaEngineFactory& engines,
                                                        MediaScheduler& scheduler) {
    return std::make_unique<MiniController>(std::move(url), engines(), scheduler);
}

void MiniController::setValue(VideoPlayerValue value) {
    if (isDisposed_ || value == value_) {
        return;
    }
    value_ = std::move(value);
    emit valueChanged();
}

QCoro::Task<> MiniController::initialize() {
    if (isDisposed_) {
        co_return;
    }
    QPointer<MiniController> self(this);
    // Set before the load, because dispose() looks at it to decide whether a source has to be
    // cleared.
    textureId_ = kCreatedTextureId;
    const MediaSource source{MediaSource::Kind::url, url_};
    // The failure is kept until the check after the try block, so a load that fails because the
    // controller was disposed ends quietly instead of throwing.
    std::optional<QString> failure;
    try {
        co_await engine_->load(source);
    } catch (const MediaEngineError& error) {
        failure = QString::fromUtf8(error.what());
    }
    // The controller may have been deleted while the load was suspended, so self is tested before
    // any member is read.
    if (!self || isDisposed_) {
        co_return;
    }
    if (failure) {
        positionTimer_.reset();
        // The value is replaced as a whole, which also takes back a play request or speed set
        // during loading. Listeners see the error before the awaiting caller gets the exception.
        setValue(VideoPlayerValue::erroneous(*failure));
        throw MediaEngineError(*failure);
    }
    onInitialised();
}

// Duration, size and the flag go out in one setValue(), so no listener sees an initialised value
// without the numbers that belong to it.
void MiniController::onInitialised() {
    VideoPlayerValue next = value_;
    next.duration = engine_->durationMs();
    next.size = QSizeF(engine_->frameSize());
    next.isInitialized = true;
    setValue(std::move(next));
    // A play() issued while loading starts the video now.
    applyPlayPause();
}

void MiniController::onEngineStateChanged(MediaPlaybackState playback,
                                          MediaProcessingState processing) {
    if (!value_.isInitialized) {
        return;
    }
    VideoPlayerValue next = value_;
    next.isBuffering = processing == MediaProcessingState::buffering;
    next.isPlaying = playback == MediaPlaybackState::playing;
    setValue(std::move(next));
    if (processing == MediaProcessingState::completed) {
        onCompleted();
    }
}

void MiniController::onCompleted() {
    // A finished video rests paused at its end.
    QPointer<MiniController> self(this);
    // This emits valueChanged(), and a listener may delete the controller in response, hence the
    // guard before the seek. The seek sets the position to exactly the duration, which the last
    // poll may have missed.
    setPlaying(false);
    if (self) {
        seekTo(value_.duration);
    }
}

QCoro::Task<> MiniController::play() {
    setPlaying(true);
    co_return;
}

QCoro::Task<> MiniController::pause() {
    setPlaying(false);
    co_return;
}

// The value changes first and the engine follows it. While loading only the value changes, and
// onInitialised() applies it later.
void MiniController::setPlaying(bool playing) {
    if (isDisposed_) {
        return;
    }
    VideoPlayerValue next = value_;
    next.isPlaying = playing;
    setValue(std::move(next));
    applyPlayPause();
}

void MiniController::applyPlayPause() {
    // Stopped in every case, so a pause ends the polling and a repeated play starts it afresh on
    // the same timer.
    if (positionTimer_) {
        positionTimer_->stop();
    }
    // The engine only takes requests once the video is initialised; a request made before
    // lives on in the value and is applied then.
    if (!value_.isInitialized) {
        return;
    }
    if (value_.isPlaying) {
        engine_->play();
        if (!positionTimer_) {
            positionTimer_ = scheduler_.createRepeating();
        }
        positionTimer_->start(std::chrono::milliseconds(positionPollMs),
                              [this] { pollPosition(); });
        // A speed chosen while paused is only stored; with 1.5 set before play(), the engine gets
        // 1.5 here.
        applyPlaybackSpeed();
    } else {
        engine_->pause();
    }
}

void MiniController::applyPlaybackSpeed() {
    if (value_.isPlaying && value_.isInitialized) {
        engine_->setRate(value_.playbackSpeed);
    }
}

void MiniController::pollPosition() {
    if (isDisposed_) {
        return;
    }
    VideoPlayerValue next = value_;
    next.position = engine_->positionMs();
    setValue(std::move(next));
}

void MiniController::seekTo(qint64 positionMs) {
    if (isDisposed_) {
        return;
    }
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires. With a
    // duration of 60000 a request for 75000 becomes 60000; with a duration still 0 every request
    // becomes 0.
    const qint64 target = std::clamp<qint64>(positionMs, 0, std::max<qint64>(0, value_.duration));
    if (value_.isInitialized) {
        engine_->seek(target);
    }
    // Published without waiting for a poll, so the progress display follows a seek while paused
    // too.
    VideoPlayerValue next = value_;
    next.position = target;
    setValue(std::move(next));
}

void MiniController::setPlaybackSpeed(double speed) {
    if (isDisposed_) {
        return;
    }
    VideoPlayerValue next = value_;
    next.playbackSpeed = speed;
    setValue(std::move(next));
    applyPlaybackSpeed();
}

QCoro::Task<std::optional<qint64>> MiniController::position() {
    if (isDisposed_ || !value_.isInitialized) {
        co_return std::nullopt;
    }
    // Asks the engine directly, since the published position is only as fresh as the last poll.
    co_return engine_->positionMs();
}

QCoro::Task<> MiniController::dispose() {
    if (isDisposed_) {
        co_return;
    }
    // Set before anything is torn down, so a load that resumes from here on finds it and stops.
    isDisposed_ = true;
    positionTimer_.reset();
    // Cut before the source is cleared, so what the engine reports while stopping no longer
    // reaches this controller.
    disconnect(engine_.get(), nullptr, this, nullptr);
    if (textureId_ != -1) {
        // Ends a load still under way before its engine goes.
        engine_->clearSource();
        textureId_ = -1;
    }
    engine_.reset();
    // Emitted directly because setValue() refuses once disposed. Listeners read a textureId() of
    // -1, which sends VideoPlayer back to its blank page; after that they are disconnected.
    emit valueChanged();
    disconnect(this, &MiniController::valueChanged, nullptr, nullptr);
}

void MiniController::attachView(QWidget* view) {
    if (engine_) {
        engine_->setVideoOutput(view);
    }
}

VideoPlayer::VideoPlayer(MiniController* controller, QWidget* parent)
    : QWidget(parent), stack_(new QStackedLayout(this)), blank_(new QWidget) {
    stack_->setContentsMargins(0, 0, 0, 0);
    blank_->setAttribute(Qt::WA_StyledBackground);
    blank_->setStyleSheet(QStringLiteral("background: white;"));
    stack_->addWidget(blank_);
    setController(controller);
}

void VideoPlayer::setController(MiniController* controller) {
    disconnect(listener_);
    controller_ = controller;
    textureId_ = -1;
    if (controller_) {
        listener_ = connect(controller_, &MiniController::valueChanged, this, [this] {
            // The signal also comes with each new position, but only a change of texture calls for
            // switching the page.
            if (controller_ && controller_->textureId() != textureId_) {
                refresh();
            }
        });
    }
    refresh();
}

void VideoPlayer::refresh() {
    textureId_ = controller_ ? controller_->textureId() : -1;
    if (textureId_ == -1) {
        stack_->setCurrentWidget(blank_);
        return;
    }
    // Created at the first need and kept, so a later controller draws into the same widget.
    if (!video_) {
        video_ = mediaBackend().createVideoWidget(Qt::KeepAspectRatio, nullptr);
        // Bars around a frame of another shape, and the frame before the first one, are black.
        video_->setAttribute(Qt::WA_StyledBackground);
        video_->setStyleSheet(QStringLiteral("background: black;"));
        stack_->addWidget(video_);
    }
    controller_->attachView(video_);
    stack_->setCurrentWidget(video_);
}

bool VideoPlayer::showsVideo() const {
    return video_ && stack_->currentWidget() == video_;
}
