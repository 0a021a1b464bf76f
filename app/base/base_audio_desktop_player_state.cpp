#include "base/base_audio_desktop_player_state.h"

#include <QPointer>

#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_source_kind.h"
#include "utils/clog.h"
#include "utils/console_print.h"
#include "utils/file_utils.h"
#include "utils/toast_utils.h"
#include "utils/windows_audio_playback_path.h"

struct BaseAudioDesktopPlayer::PendingLoad {
    MediaLatch done;
    QString error;
};

namespace {

QString desktopPlayerMsText(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

}  // namespace

BaseAudioDesktopPlayer::BaseAudioDesktopPlayer(QWidget* parent, MediaEnvironment environment)
    : QWidget(parent),
      environment_(std::move(environment)),
      player_(environment_.engines()),
      lastCompletedAt_(environment_.scheduler->nowMs()) {
    // After the first frame, when the subclass is complete.
    scheduler().singleShot(0, this, [this] { start(); });
}

BaseAudioDesktopPlayer::~BaseAudioDesktopPlayer() {
    isDisposed_ = true;
    player_.reset();
}

void BaseAudioDesktopPlayer::start() {
    const auto url = audioUrl();
    if (!url || url->isEmpty()) {
        return;
    }
    if (autoPlay()) {
        tasks().start(initializePlay(true));
    } else {
        tasks().start(initializeWithoutPlay());
    }
}

void BaseAudioDesktopPlayer::setAudioUrl(std::optional<QString> url) {
    if (url == audioUrl_) {
        return;
    }
    audioUrl_ = std::move(url);
    if (audioUrl_ && !audioUrl_->isEmpty()) {
        tasks().start(initializePlay(autoPlay()));
    }
}

QCoro::Task<> BaseAudioDesktopPlayer::initializePlay(bool forcePlay) {
    if (isDisposed_ || isInitializing_) {
        co_return;
    }
    isInitializing_ = true;
    clog("initializePlay start " + audioUrl().value_or(QStringLiteral("null")));
    QPointer<BaseAudioDesktopPlayer> self(this);
    const std::optional<QString> wantedUrl = audioUrl();
    try {
        const bool listening = co_await loadAndListen(wantedUrl);
        if (listening && self && (autoPlay() || forcePlay)) {
            co_await mediaDelay(scheduler(), 500, this);
            if (self && !self->isDisposed_) {
                co_await play();
            }
        }
    } catch (const std::exception& error) {
        if (!self) {
            co_return;
        }
        printToConsole(QStringLiteral("play init error: ") + error.what());
        clog(QStringLiteral("play init error: ") + error.what());
    }
    if (!self) {
        co_return;
    }
    isInitializing_ = false;
    audioPlayerInitFinished();
}

QCoro::Task<> BaseAudioDesktopPlayer::initializeWithoutPlay() {
    if (isDisposed_) {
        co_return;
    }
    const QString url = audioUrl().value_or(QString());
    clog("_initializeWithoutPlay start " + url);
    QPointer<BaseAudioDesktopPlayer> self(this);
    const std::optional<QString> wantedUrl = audioUrl();
    try {
        co_await loadAndListen(wantedUrl);
    } catch (const std::exception& error) {
        if (!self) {
            co_return;
        }
        printToConsole(QStringLiteral("init error: ") + error.what());
        clog("init error: url=" + url + ", error=" + error.what());
    }
}

QCoro::Task<bool> BaseAudioDesktopPlayer::loadAndListen(std::optional<QString> url) {
    QPointer<BaseAudioDesktopPlayer> self(this);
    co_await setSource(std::move(url));
    if (!self || self->isDisposed_) {
        co_return false;
    }
    co_await mediaDelay(scheduler(), 100, this);
    if (!self || self->isDisposed_) {
        co_return false;
    }
    initStreams();
    co_return true;
}

QCoro::Task<> BaseAudioDesktopPlayer::setSource(std::optional<QString> url) {
    QPointer<BaseAudioDesktopPlayer> self(this);
    while (pendingLoad_) {
        const auto pending = pendingLoad_;
        co_await pending->done;
        if (!self) {
            co_return;
        }
        if (!pending->error.isEmpty()) {
            throw MediaEngineError(pending->error);
        }
    }
    if (isDisposed_ || url == loadedSource_) {
        co_return;
    }
    if (!url) {
        throw MediaEngineError(QStringLiteral("audio url is null"));
    }
    const auto load = std::make_shared<PendingLoad>();
    pendingLoad_ = load;
    try {
        co_await loadSource(*url);
    } catch (const std::exception& error) {
        load->error = QString::fromUtf8(error.what());
    }
    if (!self) {
        co_return;
    }
    if (pendingLoad_ == load) {
        pendingLoad_.reset();
    }
    load->done.settle(1);
    if (!load->error.isEmpty()) {
        throw MediaEngineError(load->error);
    }
}

QCoro::Task<> BaseAudioDesktopPlayer::loadSource(QString url) {
    clog("_setSource start " + url);
    if (url == loadedSource_ || isDisposed_) {
        co_return;
    }
    QPointer<BaseAudioDesktopPlayer> self(this);
    if (MediaSourceKind::isNetworkUrl(url)) {
        {
            const MediaSource loadTarget{MediaSource::Kind::url, url};
            co_await player_->load(loadTarget);
        }
    } else if (MediaSourceKind::isFilePath(url)) {
        const QString tempRoot = FileUtils::windowsAudioTempRoot();
        const QString path = co_await WindowsAudioPlaybackPath::resolve(url, tempRoot);
        if (!self || isDisposed_) {
            co_return;
        }
        clog("_setSource local path=" + path + ", original=" + url);
        {
            const MediaSource loadTarget{MediaSource::Kind::file, path};
            co_await player_->load(loadTarget);
        }
    } else if (FileUtils::isNonAsciiPath()) {
        QString path = FileUtils::getCachedAssetPath(url);
        if (path.isEmpty()) {
            path = FileUtils::copyAssetFileToDeviceDefault(url);
        }
        if (path.isEmpty()) {
            throw MediaEngineError("cannot copy asset " + url);
        }
        {
            const MediaSource loadTarget{MediaSource::Kind::file, path};
            co_await player_->load(loadTarget);
        }
        clog("_setSource setAsset localPath " + path);
    } else {
        {
            const MediaSource loadTarget{MediaSource::Kind::asset, url};
            co_await player_->load(loadTarget);
        }
        clog("_setSource setAsset");
    }
    if (self && !isDisposed_) {
        loadedSource_ = url;
    }
}

void BaseAudioDesktopPlayer::initStreams() {
    if (streamsInitialized_) {
        return;
    }
    streamsInitialized_ = true;
    connect(player_.get(), &MediaEngine::positionChanged, this,
            &BaseAudioDesktopPlayer::onPosition);
    connect(player_.get(), &MediaEngine::durationChanged, this,
            &BaseAudioDesktopPlayer::onDuration);
    connect(player_.get(), &MediaEngine::stateChanged, this, &BaseAudioDesktopPlayer::onState);
    // The length is reported while loading, before these subscriptions exist.
    if (player_->durationMs() > 0) {
        onDuration(player_->durationMs());
    }
}

void BaseAudioDesktopPlayer::onPosition(qint64 positionMs) {
    if (isDisposed_) {
        return;
    }
    position_ = positionMs;
    onAudioPositionChanged(positionMs);
    if (duration_ && *duration_ > 0 && *duration_ < positionMs && isOverOnCompleteCallGap()) {
        onCompletedInternal();
    }
}

void BaseAudioDesktopPlayer::onDuration(qint64 durationMs) {
    if (isDisposed_ || durationMs <= 0) {
        return;
    }
    clog("setDuration 22 " + QString::number(durationMs) + " ,limitedDuration " +
         desktopPlayerMsText(limitedDuration_));
    duration_ = limitedDuration_.value_or(0) != 0 ? *limitedDuration_ : durationMs;
    totalDuration_ = durationMs;
    rebuild();
    onAudioDurationChanged(*duration_);
}

void BaseAudioDesktopPlayer::onState(MediaPlaybackState playback, MediaProcessingState processing) {
    if (isDisposed_) {
        return;
    }
    const bool playing = playback == MediaPlaybackState::playing;
    if (playing != isPlaying_) {
        isPlaying_ = playing;
        rebuild();
    }
    // The end of the audio counts once, however many events report it.
    const bool reachedEnd = processing == MediaProcessingState::completed &&
                            lastProcessing_ != MediaProcessingState::completed;
    lastProcessing_ = processing;
    if (reachedEnd && isOverOnCompleteCallGap()) {
        clog("_initStreams _onCompletedInternal");
        onCompletedInternal();
    }
    onPlayStateChanged(playback, processing);
}

bool BaseAudioDesktopPlayer::isOverOnCompleteCallGap() {
    const qint64 now = scheduler().nowMs();
    if (now - lastCompletedAt_ < audioCompletedGapTime()) {
        return false;
    }
    lastCompletedAt_ = now;
    return true;
}

void BaseAudioDesktopPlayer::onCompletedInternal() {
    if (isDisposed_) {
        return;
    }
    isPlaying_ = false;
    position_ = duration_;
    rebuild();
    player_->seek(0);
    GlobalAudioController::clear(this);
    onAudioCompleted();
}

QCoro::Task<> BaseAudioDesktopPlayer::play(bool seekToZero, bool /*studyTime*/) {
    clog("play start " + loadedSource_.value_or(QStringLiteral("null")) + " ");
    const auto url = audioUrl();
    if (!url || url->isEmpty()) {
        co_return;
    }
    QPointer<BaseAudioDesktopPlayer> self(this);
    try {
        co_await setSource(url);
        if (!self || isDisposed_) {
            co_return;
        }
        initStreams();
        GlobalAudioController::requestPlay(this, tasks());
        if (seekToZero) {
            player_->seek(0);
        }
        clog("player.play");
        player_->play();
    } catch (const std::exception& error) {
        if (!self) {
            co_return;
        }
        const QString message = QStringLiteral("play error: ") + error.what();
        printToConsole(message);
        clog(message);
        toastUtils().show(message);
    }
}

QCoro::Task<> BaseAudioDesktopPlayer::pause(bool /*studyTime*/) {
    player_->pause();
    GlobalAudioController::clear(this);
    co_return;
}

QCoro::Task<> BaseAudioDesktopPlayer::stop() {
    player_->stop();
    GlobalAudioController::clear(this);
    isPlaying_ = false;
    rebuild();
    co_return;
}

QCoro::Task<> BaseAudioDesktopPlayer::seekTime(qint64 positionMs) {
    player_->seek(positionMs);
    co_return;
}

QCoro::Task<> BaseAudioDesktopPlayer::setSpeed(double speed, bool /*isNeedResume*/) {
    player_->setRate(speed);
    co_return;
}

void BaseAudioDesktopPlayer::setDuration(std::optional<qint64> duration) {
    clog("setDuration 11 " + desktopPlayerMsText(duration));
    duration_ = duration;
    rebuild();
}

void BaseAudioDesktopPlayer::setTotalDuration() {
    if (totalDuration_) {
        setDuration(totalDuration_);
    }
}

namespace {

// The player that plays now; one released while current is simply forgotten.
struct GlobalAudioControllerState {
    QPointer<BaseAudioDesktopPlayer> current;
};

QPointer<BaseAudioDesktopPlayer>& globalAudioControllerCurrent() {
    return AppContext::current("The global audio controller")
        .state<GlobalAudioControllerState>()
        .current;
}

}  // namespace

BaseAudioDesktopPlayer* GlobalAudioController::current() {
    return globalAudioControllerCurrent();
}

void GlobalAudioController::requestPlay(BaseAudioDesktopPlayer* state, TaskSet& tasks) {
    auto& current = globalAudioControllerCurrent();
    if (current && current != state) {
        tasks.start(current->pause());
    }
    current = state;
}

void GlobalAudioController::clear(BaseAudioDesktopPlayer* state) {
    auto& current = globalAudioControllerCurrent();
    if (current == state) {
        current = nullptr;
    }
}
