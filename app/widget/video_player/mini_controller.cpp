#include "widget/video_player/mini_controller.h"

#include <algorithm>

#include <QPointer>

MiniController::MiniController(QString url, std::unique_ptr<MediaEngine> engine, QObject* parent)
    : QObject(parent), url_(std::move(url)), engine_(std::move(engine)) {
    connect(engine_.get(), &MediaEngine::stateChanged, this, &MiniController::valueChanged);
    connect(engine_.get(), &MediaEngine::positionChanged, this, &MiniController::valueChanged);
    connect(engine_.get(), &MediaEngine::durationChanged, this, &MiniController::valueChanged);
}

std::unique_ptr<MiniController> MiniController::network(QString url,
                                                        const MediaEngineFactory& engines) {
    return std::make_unique<MiniController>(std::move(url), engines());
}

QCoro::Task<> MiniController::initialize() {
    QPointer<MiniController> self(this);
    {
        const MediaSource loadTarget{MediaSource::Kind::url, url_};
        co_await engine_->load(loadTarget);
    }
    if (self) {
        isLoaded_ = true;
        emit valueChanged();
    }
}

QCoro::Task<> MiniController::play() {
    if (engine_) {
        engine_->play();
    }
    co_return;
}

QCoro::Task<> MiniController::pause() {
    if (engine_) {
        engine_->pause();
    }
    co_return;
}

void MiniController::seekTo(qint64 positionMs) {
    if (engine_) {
        engine_->seek(std::clamp<qint64>(positionMs, 0, std::max<qint64>(0, durationMs())));
    }
}

QCoro::Task<std::optional<qint64>> MiniController::position() {
    if (!engine_) {
        co_return std::nullopt;
    }
    co_return engine_->positionMs();
}

void MiniController::setPlaybackSpeed(double speed) {
    if (engine_) {
        engine_->setRate(speed);
    }
}

QCoro::Task<> MiniController::dispose() {
    isLoaded_ = false;
    engine_.reset();
    co_return;
}

void MiniController::attachView(QVideoWidget* view) {
    if (engine_) {
        engine_->setVideoOutput(view);
    }
}

VideoPlayer::VideoPlayer(MiniController* controller, QWidget* parent) : QVideoWidget(parent) {
    if (controller) {
        controller->attachView(this);
    }
}
