#include "base/base_audio_service.h"

#include <stdexcept>

#include <QPointer>

#include "framework/app_context.h"
#include "utils/clog.h"

AudioService::AudioService(MediaEngineFactory engines, QObject* parent)
    : QObject(parent), engines_(std::move(engines)) {}

AudioService& AudioService::instance() {
    return AppContext::current("The audio service").audioService();
}

QCoro::Task<> AudioService::initialize() {
    if (isInitialized_) {
        co_return;
    }
    player_ = engines_();
    isInitialized_ = true;
    isDisposed_ = false;
    clog("AudioService initialized");
}

void AudioService::cleanup() {
    disconnect(durationSubscription_);
    if (player_) {
        player_->clearSource();
    }
}

QCoro::Task<> AudioService::load(QString address, bool isAsset) {
    co_await initialize();
    cleanup();
    QPointer<AudioService> self(this);
    QString failure;
    try {
        const MediaSource source = isAsset
                                       ? MediaSource{MediaSource::Kind::asset, "assets/" + address}
                                       : MediaSource{MediaSource::Kind::url, address};
        co_await player_->load(source);
        if (!self) {
            co_return;
        }
        durationSubscription_ = connect(player_.get(), &MediaEngine::durationChanged, this,
                                        [this](qint64 duration) { duration_ = duration; });
        if (player_->durationMs() > 0) {
            duration_ = player_->durationMs();
        }
        co_await play();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self || failure.isEmpty()) {
        co_return;
    }
    clog("Error loading audio: " + failure);
    if (onError) {
        onError(failure);
    }
    throw MediaEngineError(failure);
}

QCoro::Task<> AudioService::play() {
    if (!isInitialized_ || isDisposed_) {
        throw std::logic_error("AudioService not initialized or disposed");
    }
    try {
        player_->play();
    } catch (const std::exception& error) {
        clog(QStringLiteral("Play error: ") + error.what());
        if (onError) {
            onError(QString::fromUtf8(error.what()));
        }
    }
    co_return;
}

QCoro::Task<> AudioService::pause() {
    if (isInitialized_) {
        player_->pause();
    }
    co_return;
}

QCoro::Task<> AudioService::dispose() {
    if (isDisposed_) {
        co_return;
    }
    cleanup();
    player_.reset();
    isDisposed_ = true;
    isInitialized_ = false;
    clog("AudioService disposed");
}
