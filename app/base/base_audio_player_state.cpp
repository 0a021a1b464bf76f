#include "base/base_audio_player_state.h"

#include <QFileInfo>
#include <QPointer>

#include "framework/app_context.h"
#include "framework/desktop_navigator_update.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_address_rewrite.h"
#include "lib_audio_record/media_source_kind.h"
#include "lib_base/route/navigator.h"
#include "utils/clog.h"
#include "utils/console_print.h"
#include "utils/toast_utils.h"

namespace {

QString audioPlayerMsText(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString audioPlayerSecondsText(const std::optional<qint64>& value) {
    return value ? QString::number(*value / 1000) : QStringLiteral("null");
}

QString audioPlayerBoolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

BaseAudioPlayer::BaseAudioPlayer(QWidget* parent, MediaEnvironment environment)
    : QWidget(parent),
      environment_(std::move(environment)),
      player_(environment_.engines()),
      lastGapCheckAt_(environment_.scheduler->nowMs()),
      lastCompletedAt_(environment_.scheduler->nowMs()) {
    connect(&desktopNavigatorUpdate(), &DesktopNavigatorUpdate::changed, this,
            [this](int oldValue, int newValue) {
                clog("desktopNavigatorUpdate triggered - oldValue: " + QString::number(oldValue) +
                     ", newValue: " + QString::number(newValue));
                environment_.tasks->start(pause());
            });
    // After the first frame, when the subclass is complete.
    scheduler().singleShot(0, this, [this] { start(); });
}

BaseAudioPlayer::~BaseAudioPlayer() {
    printToConsole("AudioPlayer disposed: " + QString::fromLatin1(metaObject()->className()) +
                   ", url: " + audioUrl_.value_or(QStringLiteral("null")));
    isDisposed_ = true;
    cancelStreams();
    player_->stop();
    player_.reset();
}

void BaseAudioPlayer::start() {
    printToConsole("[AudioDebug] Player initState: url=" + audioUrl().value_or("null") +
                   ", key=" + objectName() + ", autoPlay=" + audioPlayerBoolText(autoPlay()));
    clog("AudioPlayer url: " + audioUrl().value_or("null"));
    autoPlaySuppressed_ = false;
    const auto url = audioUrl();
    if (!url || url->isEmpty()) {
        return;
    }
    clog("11111111111 " + audioPlayerBoolText(autoPlay()));
    if (autoPlay()) {
        environment_.tasks->start(initializePlay());
    } else {
        environment_.tasks->start(initializeWithoutPlay());
    }
}

void BaseAudioPlayer::setSourceFlags(bool fromAssets, bool fromDevice) {
    isFromAssets_ = fromAssets;
    isFromDevice_ = fromDevice;
}

void BaseAudioPlayer::setRouteCheck(std::function<bool()> isOnCurrentRoute) {
    isOnCurrentRoute_ = std::move(isOnCurrentRoute);
}

void BaseAudioPlayer::setSources(std::optional<QString> audioUrl,
                                 std::optional<QString> onlineUrl) {
    printToConsole("[AudioDebug] Player didUpdateWidget: oldUrl=" + audioUrl_.value_or("null") +
                   ", newUrl=" + audioUrl.value_or("null") +
                   ", oldAutoPlay=" + audioPlayerBoolText(autoPlay_) +
                   ", newAutoPlay=" + audioPlayerBoolText(autoPlay_));
    if (audioUrl == audioUrl_ && onlineUrl == onlineUrl_) {
        return;
    }
    audioUrl_ = std::move(audioUrl);
    onlineUrl_ = std::move(onlineUrl);
    if (audioUrl_ && !audioUrl_->isEmpty()) {
        loadFailed_ = false;
        errorMessage_.reset();
        environment_.tasks->start(initializePlay(autoPlay()));
    }
}

void BaseAudioPlayer::markLoadFailed(const QString& message) {
    loadFailed_ = true;
    errorMessage_ = message;
}

QCoro::Task<> BaseAudioPlayer::initializePlay(bool autoPlaying) {
    clog("initializePlay start -----");
    if (isDisposed_ || isInitializing_) {
        co_return;
    }
    isInitializing_ = true;
    QPointer<BaseAudioPlayer> self(this);
    checkIsLimited();
    const QString source = MediaAddressRewrite::settings().rewriteAudio(audioUrl().value_or(""));
    bool finished = false;
    try {
        if (playerState() != AudioPlayerState::stopped) {
            co_await cleanAudioPlayer();
        }
        if (!self || isDisposed_) {
            co_return;
        }
        clog("audioPlay mp3Url: " + source);
        if (source.isEmpty()) {
            clog("audio source: isEmpty");
            markLoadFailed(QStringLiteral("audio source is empty"));
        } else if (!co_await setAudioSource(source)) {
            if (!self) {
                co_return;
            }
            markLoadFailed("audio source load failed: " + source);
        } else if (self && !isDisposed_) {
            errorMessage_.reset();
            clog("initializePlay setAudioSource after");
            scheduler().singleShot(100, this, [this] { loadAudio(); });
            scheduler().singleShot(200, this, [this] { initStreams(); });
            co_await mediaDelay(scheduler(), 500, this);
            if (!self) {
                co_return;
            }
            autoPlay(autoPlaying);
            clog("audio player initialized successfully");
            finished = true;
        }
    } catch (const std::exception& error) {
        if (!self) {
            co_return;
        }
        clog(QStringLiteral("Error loading audio source: ") + error.what());
        markLoadFailed(QStringLiteral("audio source load failed: ") + error.what());
    }
    if (!self) {
        co_return;
    }
    isInitializing_ = false;
    if (finished) {
        clog("audioPlayerInitFinished 1");
        audioPlayerInitFinished();
    }
}

QCoro::Task<> BaseAudioPlayer::initializeWithoutPlay() {
    clog("_initializeWithoutPlay start -----");
    if (isDisposed_) {
        co_return;
    }
    QPointer<BaseAudioPlayer> self(this);
    checkIsLimited();
    const QString source = MediaAddressRewrite::settings().rewriteAudio(audioUrl().value_or(""));
    try {
        if (source.isEmpty()) {
            clog("audio source: isEmpty");
            markLoadFailed(QStringLiteral("audio source is empty"));
            co_return;
        }
        const bool loaded = co_await setAudioSource(source);
        if (!self || isDisposed_) {
            co_return;
        }
        if (!loaded) {
            markLoadFailed("audio source load failed: " + source);
            co_return;
        }
        errorMessage_.reset();
        clog("_initializeWithoutPlay setAudioSource after");
        scheduler().singleShot(100, this, [this] { loadAudio(); });
        scheduler().singleShot(200, this, [this] { initStreams(); });
        clog("audio player initialized without auto-play");
    } catch (const std::exception& error) {
        if (!self) {
            co_return;
        }
        clog(QStringLiteral("Error loading audio source: ") + error.what());
        markLoadFailed(QStringLiteral("audio source load failed: ") + error.what());
    }
}

QCoro::Task<bool> BaseAudioPlayer::setAudioSource(QString source) {
    QString s = source.trimmed();
    clog("_setAudioSource normalizedPathUrl " + s + " ,isFromDevice " +
         audioPlayerBoolText(isFromDevice()) + " ,isFromAssets " +
         audioPlayerBoolText(isFromAssets()));
    const QString online = MediaAddressRewrite::settings().rewriteAudio(onlineUrl_.value_or(""));
    if (isFromAssets()) {
        clog("audioPlay from assets mp3Url: " + s);
        {
            const MediaSource loadTarget{MediaSource::Kind::asset, s};
            co_await player_->load(loadTarget);
        }
        co_return true;
    }
    if (isFromDevice() || MediaSourceKind::isFilePath(s)) {
        if (s.startsWith(QLatin1String("file://"))) {
            s.remove(0, 7);
        }
        const bool exists = QFileInfo(s).isFile();
        clog("_setAudioSource localExists " + audioPlayerBoolText(exists));
        if (exists) {
            clog("audioPlay from device mp3Url: " + s);
            {
                const MediaSource loadTarget{MediaSource::Kind::file, s};
                co_await player_->load(loadTarget);
            }
            co_return true;
        }
        if (!MediaSourceKind::isNetworkUrl(online)) {
            clog("❌ Local audio file missing and onlineUrl unavailable: " + s);
            co_return false;
        }
        clog("audioPlay local file missing, fallback to onlineUrl: " + online);
        s = online;
    } else if (MediaSourceKind::isNetworkUrl(s)) {
        clog("audioPlay from network mp3Url: " + s);
    } else {
        if (!MediaSourceKind::isNetworkUrl(online)) {
            clog("❌ Unknown audio source type: " + s);
            co_return false;
        }
        clog("audioPlay fallback to onlineUrl: " + online);
        s = online;
    }
    {
        const MediaSource loadTarget{MediaSource::Kind::url, s};
        co_await player_->load(loadTarget);
    }
    co_return true;
}

void BaseAudioPlayer::loadAudio() {
    if (isDisposed_) {
        return;
    }
    const auto source = player_->source();
    clog("Audio source: " + (source ? source->location : QStringLiteral("null")));
    scheduler().singleShot(300, this, [this] {
        clog("Audio source start getDuration delay true");
        if (const qint64 duration = player_->durationMs(); duration > 0) {
            fullDuration_ = duration;
        }
        clog("Audio source getDuration delay value " + audioPlayerMsText(fullDuration_) +
             " ,start " + audioPlayerMsText(timeLimitStart()) + " ,end " +
             audioPlayerMsText(timeLimitEnd_));
        initAudioDuration(timeLimitEnd_, timeLimitStart());
    });
    const qint64 current = player_->positionMs();
    position_ = isLimited_ ? current - timeLimitStart().value_or(0) : current;
    rebuild();
    clog("Current position: " + audioPlayerMsText(position_));
    clog("Audio source loaded successfully");
    clog("Player state: " + audioPlayerStateName(playerState()));
}

void BaseAudioPlayer::cancelStreams() {
    for (const auto& connection : std::as_const(streams_)) {
        disconnect(connection);
    }
    streams_.clear();
}

void BaseAudioPlayer::initStreams() {
    if (isDisposed_) {
        clog("_initStreams called but disposed or not mounted");
        return;
    }
    clog("_initStreams start -----");
    cancelStreams();
    streams_ << connect(player_.get(), &MediaEngine::durationChanged, this,
                        &BaseAudioPlayer::onEngineDuration);
    // As a stream does, the subscription starts with the length known so far: a network source
    // may have announced it before.
    if (const qint64 known = player_->durationMs(); known > 0) {
        onEngineDuration(known);
    }
    streams_ << connect(player_.get(), &MediaEngine::positionChanged, this, [this](qint64 p) {
        if (isDisposed_) {
            return;
        }
        if (!isOnPage()) {
            environment_.tasks->start(pause());
        }
        updatePosition(p);
    });
    streams_ << connect(player_.get(), &MediaEngine::stateChanged, this,
                        &BaseAudioPlayer::onEngineState);
}

void BaseAudioPlayer::onEngineDuration(qint64 durationMs) {
    clog("_initStreams onDurationChanged " + QString::number(durationMs));
    if (isDisposed_) {
        return;
    }
    fullDuration_ = durationMs;
    initAudioDuration(requestedEnd_ ? requestedEnd_ : timeLimitEnd_, timeLimitStart());
    onAudioDurationChanged(duration_.value_or(0));
}

void BaseAudioPlayer::onEngineState(MediaPlaybackState /*playback*/,
                                    MediaProcessingState processing) {
    if (isDisposed_) {
        return;
    }
    // The end of the audio counts once, however many events report it.
    const bool reachedEnd = processing == MediaProcessingState::completed &&
                            lastProcessing_ != MediaProcessingState::completed;
    lastProcessing_ = processing;
    if (reachedEnd && isOverOnCompleteCallGap()) {
        onAudioCompleted();
    }
    const AudioPlayerState state = playerState();
    if (state == lastReportedState_) {
        return;
    }
    lastReportedState_ = state;
    clog("_initStreams onPlayerStateChanged " + audioPlayerStateName(state));
    rebuild();
    onPlayStateChanged(state);
}

AudioPlayerState BaseAudioPlayer::playerState() const {
    if (!player_) {
        return AudioPlayerState::disposed;
    }
    if (player_->processingState() == MediaProcessingState::completed) {
        return AudioPlayerState::completed;
    }
    return audioPlayerStateOf(player_->playbackState());
}

bool BaseAudioPlayer::isOnPage() const {
    if (isOnCurrentRoute_) {
        return isOnCurrentRoute_();
    }
    const Route* route = Route::of(this);
    if (!route) {
        clog("_isOnPage route is null, defaulting to true for desktop");
        return true;
    }
    return route->isCurrent();
}

void BaseAudioPlayer::checkIsLimited() {
    isLimited_ = timeLimitStart().value_or(0) >= 1 || timeLimitEnd_.value_or(0) > 0;
}

void BaseAudioPlayer::setTimeLimit(std::optional<qint64> start, std::optional<qint64> end) {
    timeLimitStart_ = start;
    timeLimitEnd_ = end;
    checkIsLimited();
}

void BaseAudioPlayer::initAudioDuration(std::optional<qint64> end, std::optional<qint64> start) {
    requestedEnd_ = end;
    clog("initAudioDuration start " + audioPlayerSecondsText(start) + " ,end " +
         audioPlayerSecondsText(end) + " ,fullDuration " + audioPlayerSecondsText(fullDuration_));
    if (!fullDuration_) {
        printToConsole("fullDuration 未初始化，跳过");
        return;
    }
    if (*fullDuration_ < 0) {
        clog("Warning: Audio duration is negative: " + QString::number(*fullDuration_) +
             ", ignoring");
        return;
    }
    setTimeLimit(start, end);
    if (*fullDuration_ < timeLimitEnd_.value_or(0) || timeLimitEnd_.value_or(0) < 1) {
        timeLimitEnd_.reset();
    }
    if (*fullDuration_ < timeLimitStart_.value_or(0) || timeLimitStart_.value_or(0) < 1) {
        timeLimitStart_ = 0;
    }
    clog("initAudioDuration isLimited " + audioPlayerBoolText(isLimited_) + " ,start " +
         audioPlayerSecondsText(timeLimitStart()) + " ,end " +
         audioPlayerSecondsText(timeLimitEnd_) + " ,fullDuration " +
         audioPlayerSecondsText(fullDuration_));
    duration_ = isLimited_ ? timeLimitEnd_.value_or(*fullDuration_) - timeLimitStart().value_or(0)
                           : *fullDuration_;
    updatePosition(position_);
    rebuild();
    clog("Audio Duration: " + audioPlayerMsText(duration_));
}

void BaseAudioPlayer::updatePosition(std::optional<qint64> positionMs) {
    position_ = positionMs.value_or(0);
    if (isLimited_) {
        if (timeLimitEnd_ && *position_ >= *timeLimitEnd_) {
            position_ = timeLimitStart().value_or(0);
            environment_.tasks->start(pause());
            player_->seek(*position_);
            if (isOverOnCompleteCallGap()) {
                onAudioCompleted();
            }
        }
        if (const auto start = timeLimitStart(); start && *position_ < *start - 200) {
            position_ = *start;
            player_->seek(*start);
        }
        onAudioPositionChanged(*position_);
    } else if (isSeeking_) {
        scheduler().singleShot(500, this, [this] { isSeeking_ = false; });
    } else {
        onAudioPositionChanged(*position_);
    }
}

bool BaseAudioPlayer::isOneSecGap() {
    const qint64 now = scheduler().nowMs();
    if (now - lastGapCheckAt_ < 100) {
        return false;
    }
    lastGapCheckAt_ = now;
    return true;
}

bool BaseAudioPlayer::isOverOnCompleteCallGap() {
    const qint64 now = scheduler().nowMs();
    if (now - lastCompletedAt_ < audioCompletedGapTime()) {
        return false;
    }
    lastCompletedAt_ = now;
    return true;
}

QCoro::Task<> BaseAudioPlayer::play(bool seekToZero) {
    autoPlaySuppressed_ = false;
    if (isPlayStarting_) {
        co_return;
    }
    isPlayStarting_ = true;
    QPointer<BaseAudioPlayer> self(this);
    try {
        if (loadFailed_) {
            const auto remembered = errorMessage_;
            rebuildPlayer();
            co_await initializePlay(false);
            if (!self) {
                co_return;
            }
            if (loadFailed_) {
                throw MediaEngineError(errorMessage_.value_or(
                    remembered.value_or(QStringLiteral("audio source load failed"))));
            }
        }
        if (seekToZero) {
            player_->seek(0);
        }
        player_->play();
    } catch (const std::exception& error) {
        if (!self) {
            co_return;
        }
        clog(QStringLiteral("play() error: ") + error.what());
        loadFailed_ = true;
        onAudioError();
    }
    isPlayStarting_ = false;
}

void BaseAudioPlayer::autoPlay(bool autoPlaying) {
    clog("autoPlay widget.autoPlay " + audioPlayerBoolText(autoPlay()) + " ,autoPlaying " +
         audioPlayerBoolText(autoPlaying) + " ,_autoPlaySuppressed " +
         audioPlayerBoolText(autoPlaySuppressed_));
    if (!isOnPage()) {
        clog("autoPlay cancelled - not on page");
    } else if (autoPlaySuppressed_) {
        clog("autoPlay suppressed - pause was called during loading");
        autoPlaySuppressed_ = false;
    } else if (autoPlay() || autoPlaying) {
        clog("autoPlay starting play()");
        environment_.tasks->start(play());
        clog("Auto-play started");
    } else {
        clog("autoPlay not enabled");
    }
}

QCoro::Task<> BaseAudioPlayer::pause(bool isSuppressAutoPlay) {
    clog("pause set _autoPlaySuppressed = true");
    if (isSuppressAutoPlay) {
        autoPlaySuppressed_ = true;
    }
    if (isDisposed_) {
        clog("pause() called but audioPlayers is empty or not mounted");
        co_return;
    }
    player_->pause();
}

QCoro::Task<> BaseAudioPlayer::stop() {
    player_->stop();
    if (isLimited_ && timeLimitStart()) {
        player_->seek(*timeLimitStart());
    }
    co_return;
}

QCoro::Task<> BaseAudioPlayer::seekTime(qint64 positionMs) {
    isSeeking_ = true;
    qint64 target = positionMs;
    if (isLimited_) {
        target = positionMs + timeLimitStart().value_or(0);
        if (timeLimitEnd_ && *timeLimitEnd_ < target) {
            target = *timeLimitEnd_;
        }
    }
    player_->seek(target);
    isSeeking_ = false;
    co_return;
}

QCoro::Task<> BaseAudioPlayer::setSpeed(double rate, bool /*isNeedResume*/) {
    clog("Setting speed - Before: " + QString::number(playbackRate_) +
         ", New rate: " + QString::number(rate));
    playbackRate_ = rate;
    player_->setRate(rate);
    player_->play();
    co_return;
}

void BaseAudioPlayer::resetPosition() {
    if (!isLimited_) {
        position_ = 0;
    } else if (timeLimitStart_ && *timeLimitStart_ >= position_.value_or(0)) {
        position_ = timeLimitStart_;
    }
    player_->seek(position_.value_or(0));
}

QCoro::Task<> BaseAudioPlayer::cleanAudioPlayer() {
    if (isDisposed_) {
        co_return;
    }
    player_->stop();
    QPointer<BaseAudioPlayer> self(this);
    co_await mediaDelay(scheduler(), 100, this);
    if (self && !isDisposed_) {
        player_->clearSource();
    }
}

void BaseAudioPlayer::rebuildPlayer() {
    if (isDisposed_ || isRebuilding_) {
        return;
    }
    isRebuilding_ = true;
    clog("🔄 rebuilding audio player...");
    cancelStreams();
    player_->stop();
    player_ = environment_.engines();
    loadFailed_ = false;
    errorMessage_.reset();
    position_ = 0;
    duration_.reset();
    lastProcessing_ = MediaProcessingState::idle;
    initStreams();
    clog("✅ audio player rebuilt");
    isRebuilding_ = false;
}
