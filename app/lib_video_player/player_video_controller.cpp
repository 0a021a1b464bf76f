#include "lib_video_player/player_video_controller.h"

PlayerVideoController::PlayerVideoController(MediaScheduler& scheduler, QObject* parent)
    : QObject(parent), scheduler_(scheduler) {}

void PlayerVideoController::detachListeners() {
    for (const auto& connection : std::as_const(connections_)) {
        disconnect(connection);
    }
    connections_.clear();
}

void PlayerVideoController::setController(MediaEngine* videoController, ReloadCallback onReload) {
    isComplete = false;
    detachListeners();
    videoController_ = videoController;
    onReload_ = std::move(onReload);
    if (!videoController) {
        return;
    }
    connections_ << connect(videoController, &MediaEngine::positionChanged, this,
                            &PlayerVideoController::onValueChanged)
                 << connect(videoController, &MediaEngine::durationChanged, this,
                            &PlayerVideoController::onValueChanged)
                 << connect(videoController, &MediaEngine::stateChanged, this,
                            &PlayerVideoController::onValueChanged);
}

void PlayerVideoController::onValueChanged() {
    if (!videoController_) {
        return;
    }
    // The engine's end is the video's end, wherever its last position report fell.
    const bool ended = videoController_->processingState() == MediaProcessingState::completed;
    duration = videoController_->durationMs();
    position = ended ? duration : videoController_->positionMs();
    if (listener) {
        listener->onProgress(position, duration);
    }
    // Completion by whole seconds, once per run; before the length is known only the end counts.
    const bool atEnd = ended || (duration > 0 && position / 1000 == duration / 1000);
    if (isComplete || !atEnd) {
        return;
    }
    isComplete = true;
    if (listener) {
        listener->onComplete();
    }
}

QCoro::Task<> PlayerVideoController::play() {
    setSpeed(speed);
    isComplete = false;
    if (listener) {
        listener->onPlay();
    }
    if (videoController_) {
        videoController_->play();
    }
    setSpeed(speed);
    co_return;
}

QCoro::Task<> PlayerVideoController::pause() {
    if (videoController_) {
        videoController_->pause();
    }
    if (listener) {
        listener->onPause();
    }
    co_return;
}

QCoro::Task<> PlayerVideoController::switchPlay() {
    if (!videoController_) {
        co_await play();
    } else if (videoController_->isPlaying()) {
        videoController_->pause();
        if (listener) {
            listener->onPause();
        }
    } else {
        co_await play();
    }
}

QCoro::Task<> PlayerVideoController::seekTo(qint64 positionMs) {
    isComplete = false;
    if (videoController_) {
        videoController_->seek(positionMs);
    }
    co_return;
}

void PlayerVideoController::setSpeed(double value) {
    speed = value;
    if (videoController_) {
        videoController_->setRate(value);
    }
}

QCoro::Task<> PlayerVideoController::reload(QString address, std::optional<double> newSpeed) {
    const QPointer<PlayerVideoController> self(this);
    if (videoController_ && videoController_->isPlaying()) {
        videoController_->pause();
        co_await mediaDelay(scheduler_, 200, this);
        if (!self) {
            co_return;
        }
    }
    if (videoController_) {
        videoController_->clearSource();
    }
    detachListeners();
    videoController_ = nullptr;
    co_await mediaDelay(scheduler_, 100, this);
    if (!self) {
        co_return;
    }
    isComplete = false;
    isReloaded = true;
    if (onReload_) {
        onReload_(address, newSpeed);
    }
}

void PlayerVideoController::dispose() {
    if (videoController_) {
        videoController_->clearSource();
    }
}
