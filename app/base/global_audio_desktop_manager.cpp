/*
 * Runs the requests of many buttons on one lazily created engine: play stops the current audio,
 * loads the new source, waits for it to be ready, starts it and seeks to the clip's start. The
 * engine's signals come back through onPlayerState and onPlayerPosition, which track whether audio
 * plays, inform the listeners, report completion and stop a clip at its end. While one request
 * loads, isLoading_ turns others away. Waits for an engine signal are paired with a timer, so they
 * end even if the engine stays silent. Lengths are measured on a separate engine and cached by
 * address.
 */
#include "base/global_audio_desktop_manager.h"

#include <cstdlib>

#include <QPointer>

#include "framework/app_context.h"
#include "lib_audio_record/media_engines.h"
#include "lib_audio_record/media_source_kind.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/windows_audio_playback_path.h"

namespace {

QString desktopManagerMsText(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

// Completed counts as loaded too: an engine already at the end of its audio may not report ready
// again, and waiting for that would use up the whole time limit.
bool desktopManagerIsLoaded(MediaProcessingState state) {
    return state == MediaProcessingState::ready || state == MediaProcessingState::completed;
}

// Also bounds the wait for a reported length in getAudioDuration.
constexpr qint64 desktopManagerLoadLimitMs = 3000;
constexpr qint64 desktopManagerSeekLimitMs = 500;
// An engine may land near the requested position rather than on it. The comparison is strict, so a
// seek to 2000 counts as arrived from 1851 to 2149.
constexpr qint64 desktopManagerSeekToleranceMs = 150;

}  // namespace

QString audioSourceTypeName(AudioSourceType type) {
    // Without a default case, compilers can warn when a new enum value is not handled here.
    switch (type) {
        case AudioSourceType::correct:
            return QStringLiteral("AudioSourceType.correct");
        case AudioSourceType::correctAll:
            return QStringLiteral("AudioSourceType.correctAll");
        case AudioSourceType::mine:
            return QStringLiteral("AudioSourceType.mine");
        case AudioSourceType::mineAll:
            return QStringLiteral("AudioSourceType.mineAll");
        case AudioSourceType::message:
            return QStringLiteral("AudioSourceType.message");
    }
    return QString();
}

GlobalAudioDesktopManager::GlobalAudioDesktopManager(MediaEngineFactory engines,
                                                     MediaScheduler& scheduler, QObject* parent)
    : QObject(parent), engines_(std::move(engines)), scheduler_(scheduler) {}

GlobalAudioDesktopManager& GlobalAudioDesktopManager::instance() {
    return AppContext::current("The players' manager").audioDesktopManager();
}

// play and getAudioDuration call this themselves, so repeated calls must do nothing: connecting
// the signals twice would send every position to the progress listeners twice.
void GlobalAudioDesktopManager::init() {
    if (player_) {
        return;
    }
    player_ = engines_();
    connect(player_.get(), &MediaEngine::stateChanged, this,
            &GlobalAudioDesktopManager::onPlayerState);
    connect(player_.get(), &MediaEngine::positionChanged, this,
            &GlobalAudioDesktopManager::onPlayerPosition);
    clog("GlobalAudioDesktopManager initialized");
}

void GlobalAudioDesktopManager::onPlayerState(MediaPlaybackState playback,
                                              MediaProcessingState processing) {
    const bool wasPlaying = isPlaying_;
    isPlaying_ = playback == MediaPlaybackState::playing;
    // Engines send state events for buffering and loading too; listeners hear only of a real
    // change between playing and not playing.
    if (wasPlaying != isPlaying_) {
        notifyListeners();
    }
    // The end of the audio counts once, however many events report it.
    const bool reachedEnd = processing == MediaProcessingState::completed &&
                            lastProcessing_ != MediaProcessingState::completed;
    // Stored before the early return, so that leaving the completed state arms the check again.
    // The sequence completed, completed, ready, completed counts as two ends.
    lastProcessing_ = processing;
    if (!reachedEnd) {
        return;
    }
    clog("GlobalAudioDesktopManager: audio completed");
    // The engine may report completed while its playback state is still playing, so the flag is
    // cleared by hand. Listeners learn of the stop before onComplete runs.
    isPlaying_ = false;
    notifyListeners();
    if (currentRequest_ && currentRequest_->onComplete) {
        currentRequest_->onComplete();
    }
}

// Positions count from the start of the audio, not of the clip, and a total of 0 tells listeners
// that the length is unknown.
void GlobalAudioDesktopManager::onPlayerPosition(qint64 positionMs) {
    for (const auto& [id, listener] : progressListeners_) {
        listener(currentRequest_.get(), positionMs, totalDuration_.value_or(0));
    }
    // An unset end or an end of 0 lets the audio run out. With an end of 5000 and reports at 4980
    // and 5010, the clip stops at the second one, so the precision is that of the engine's
    // reports. Rewinding brings the position below the end again.
    if (currentRequest_ && currentRequest_->end.value_or(0) > 0 &&
        positionMs >= *currentRequest_->end) {
        player_->pause();
        player_->seek(0);
    }
}

// The loop runs over the vector itself, so a listener must not add or remove state listeners while
// it is being called. The request is null after stop().
void GlobalAudioDesktopManager::notifyListeners() {
    for (const auto& [id, listener] : listeners_) {
        listener(currentRequest_.get(), isPlaying_);
    }
}

// Needs a non-null request and shares its ownership, which keeps it alive while the coroutine is
// suspended. The result is false for an empty clip, for a call during another load and after an
// error.
QCoro::Task<bool> GlobalAudioDesktopManager::play(Request request) {
    init();
    // A clip from 1200 to 1200 has nothing to play. It is turned down before anything changes, so
    // the current audio goes on. A request with neither time set passes.
    if (request->start && request->end && *request->start == *request->end) {
        clog("GlobalAudioDesktopManager play ignored empty clip: start " +
             QString::number(*request->start) + " ,end " + QString::number(*request->end));
        co_return false;
    }
    // A request that arrives during a load is dropped, not queued; the caller has to ask again.
    if (isLoading_) {
        co_return false;
    }
    const QPointer<GlobalAudioDesktopManager> self(this);
    isLoading_ = true;
    // Set before loading, so the button that owned the player sees at once that another request
    // has taken over.
    currentRequest_ = request;
    notifyListeners();
    try {
        player_->stop();
        co_await setSource(*request);
        clog("play url " + request->url + " ,start " + desktopManagerMsText(request->start) +
             " ,end " + desktopManagerMsText(request->end));
        co_await waitForAudioLoaded();
        // A duration of 0 means the engine does not know the length, so it is not written over the
        // request's own value.
        if (const qint64 duration = player_->durationMs(); duration != 0) {
            totalDuration_ = duration;
            request->totalDuration = duration;
            clog("play totalDuration " + QString::number(duration));
        }
        player_->play();
        if (request->start.value_or(0) > 0) {
            clog("play seek " + QString::number(*request->start) + " ,totalDuration " +
                 desktopManagerMsText(totalDuration_));
            co_await mediaDelay(scheduler_, 10, this);
            // The manager may have been destroyed during the delay; leaving here keeps the code
            // below from touching its members.
            if (!self) {
                co_return false;
            }
            co_await safeSeek(*request->start);
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("GlobalAudioDesktopManager play error: ") + error.what());
        // The flag must be cleared on this path as well, or each later play would be turned away.
        isLoading_ = false;
        co_return false;
    }
    currentRequest_ = request;
    // Runs once playback has started and the seek to the clip's start is over. isLoading_ is still
    // set, so a play called from inside onStart returns false.
    if (request->onStart) {
        request->onStart();
    }
    isLoading_ = false;
    co_return true;
}

// Takes a copy of the request, so the address stays valid across the suspensions. The order of the
// tests matters: the asset flag wins over the form of the address, then a network address, then a
// local file, and whatever is left is given to the engine as a URL.
QCoro::Task<> GlobalAudioDesktopManager::setSource(AudioDesktopPlayRequest request) {
    const QString& url = request.url;
    clog("_setSource url " + url + " ,isFromAssets " + (request.isFromAssets ? "true" : "false"));
    if (url.isEmpty()) {
        throw MediaEngineError("URL is empty");
    }
    if (request.isFromAssets) {
        // When this holds, the engine gets a file copied out of the assets instead of the asset
        // key: the cached copy if there is one, else a fresh copy. An empty path from the first
        // call only means that nothing is cached yet; from the second it ends the request.
        if (FileUtils::isNonAsciiPath()) {
            QString localPath = FileUtils::getCachedAssetPath(url);
            if (localPath.isEmpty()) {
                localPath = FileUtils::copyAssetFileToDeviceDefault(url);
            }
            if (localPath.isEmpty()) {
                throw MediaEngineError("cannot copy asset " + url);
            }
            {
                const MediaSource loadTarget{MediaSource::Kind::file, localPath};
                co_await player_->load(loadTarget);
            }
            clog("_setSource setAsset localPath " + localPath);
        } else {
            {
                const MediaSource loadTarget{MediaSource::Kind::asset, url};
                co_await player_->load(loadTarget);
            }
            clog("_setSource setAsset");
        }
    } else if (MediaSourceKind::isNetworkUrl(url)) {
        {
            // Tested before isFromDevice, so a network address marked as coming from the device is
            // still loaded as a URL.
            const MediaSource loadTarget{MediaSource::Kind::url, url};
            co_await player_->load(loadTarget);
        }
        clog("_setSource setUrl 1");
    } else if (request.isFromDevice || MediaSourceKind::isFilePath(url)) {
        const QString tempRoot = FileUtils::windowsAudioTempRoot();
        // The resolved path can differ from the address, which is why the log line below names
        // both.
        const QString path = co_await WindowsAudioPlaybackPath::resolve(url, tempRoot);
        clog("_setSource local path=" + path + ", original=" + url);
        {
            const MediaSource loadTarget{MediaSource::Kind::file, path};
            co_await player_->load(loadTarget);
        }
        clog("_setSource setFilePath");
    } else {
        {
            const MediaSource loadTarget{MediaSource::Kind::url, url};
            co_await player_->load(loadTarget);
        }
        clog("_setSource setUrl 2");
    }
}

QCoro::Task<> GlobalAudioDesktopManager::waitForAudioLoaded() {
    // A state reached before the connection below exists would not be signalled again, so it is
    // checked first.
    if (desktopManagerIsLoaded(player_->processingState())) {
        co_return;
    }
    const MediaLatch loaded;
    const auto subscription =
        connect(player_.get(), &MediaEngine::stateChanged, this,
                [loaded](MediaPlaybackState, MediaProcessingState processing) {
                    if (desktopManagerIsLoaded(processing)) {
                        loaded.settle(1);
                    }
                });
    // The callbacks hold copies of the latch, so a timer that fires after this coroutine has
    // finished does not reach into its frame.
    scheduler_.singleShot(desktopManagerLoadLimitMs, this, [loaded] { loaded.settle(0); });
    const int outcome = co_await loaded;
    // The player outlives many requests, and without this each load would leave another connection
    // on it.
    disconnect(subscription);
    // Running out of time is not an error: play goes on and starts the engine anyway.
    if (outcome == 0) {
        clog("_waitForAudioLoaded timeout");
    }
}

// Returns when a position close enough to the target is reported or when the time limit passes;
// the caller is not told which.
QCoro::Task<> GlobalAudioDesktopManager::safeSeek(qint64 positionMs) {
    const MediaLatch arrived;
    const auto subscription = connect(
        player_.get(), &MediaEngine::positionChanged, this, [arrived, positionMs](qint64 position) {
            if (std::abs(position - positionMs) < desktopManagerSeekToleranceMs) {
                arrived.settle(1);
            }
        });
    // Listening starts first: an engine may report the new position during the seek itself.
    player_->seek(positionMs);
    scheduler_.singleShot(desktopManagerSeekLimitMs, this, [arrived] { arrived.settle(0); });
    co_await arrived;
    disconnect(subscription);
}

QCoro::Task<> GlobalAudioDesktopManager::pause() {
    if (!player_) {
        co_return;
    }
    player_->pause();
    // Set without waiting for the engine. When its own paused event arrives, onPlayerState sees no
    // change and does not inform the listeners again.
    isPlaying_ = false;
    notifyListeners();
}

QCoro::Task<> GlobalAudioDesktopManager::resume() {
    // stop() drops the request, so there is nothing to resume after it; pause() keeps the request
    // for this purpose.
    if (!player_ || !currentRequest_) {
        co_return;
    }
    clog("resume 111");
    player_->play();
    isPlaying_ = true;
    notifyListeners();
}

QCoro::Task<> GlobalAudioDesktopManager::stop() {
    if (!player_) {
        co_return;
    }
    player_->stop();
    player_->seek(0);
    isPlaying_ = false;
    // Dropped before the listeners are informed, so they receive null and no button still takes
    // itself for the owner.
    currentRequest_.reset();
    notifyListeners();
}

QCoro::Task<> GlobalAudioDesktopManager::seek(qint64 positionMs) {
    if (!player_ || !currentRequest_) {
        co_return;
    }
    co_await safeSeek(positionMs);
}

// An address not measured yet gives nullopt rather than 0, so callers can tell it from a length.
std::optional<qint64> GlobalAudioDesktopManager::getCachedDuration(const QString& url) const {
    const auto found = durationCache_.constFind(url);
    return found == durationCache_.constEnd() ? std::nullopt : std::optional<qint64>(*found);
}

QCoro::Task<std::optional<qint64>> GlobalAudioDesktopManager::getAudioDuration(QString url) {
    if (const auto cached = getCachedDuration(url)) {
        co_return cached;
    }
    init();
    const bool wasPlaying = isPlaying_;
    const Request request = currentRequest_;
    std::optional<qint64> result;
    try {
        // Loading into a second engine leaves the shared player's source and position alone. The
        // probe is destroyed at the end of the try block, on an error too.
        const std::unique_ptr<MediaEngine> probe = engines_();
        if (MediaSourceKind::isNetworkUrl(url)) {
            {
                const MediaSource loadTarget{MediaSource::Kind::url, url};
                co_await probe->load(loadTarget);
            }
        } else {
            const QString tempRoot = FileUtils::windowsAudioTempRoot();
            const QString path = co_await WindowsAudioPlaybackPath::resolve(url, tempRoot);
            {
                const MediaSource loadTarget{MediaSource::Kind::file, path};
                co_await probe->load(loadTarget);
            }
        }
        // Some engines know the length as soon as the load ends; for the others, the first
        // positive length reported within the time limit counts.
        if (probe->durationMs() > 0) {
            result = probe->durationMs();
        } else {
            const MediaLatch reported;
            // The probe is both sender and context, so the connection ends with it and needs no
            // disconnect.
            connect(probe.get(), &MediaEngine::durationChanged, probe.get(),
                    [reported](qint64 duration) {
                        if (duration > 0) {
                            reported.settle(1);
                        }
                    });
            scheduler_.singleShot(desktopManagerLoadLimitMs, probe.get(),
                                  [reported] { reported.settle(0); });
            if (co_await reported == 1) {
                result = probe->durationMs();
            }
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("getAudioDuration error: ") + error.what());
        co_return std::nullopt;
    }
    if (request && wasPlaying) {
        player_->play();
    }
    // A probe that timed out is not cached, so the next call for the address measures again.
    if (result) {
        durationCache_.insert(url, *result);
    }
    totalDuration_ = result;
    co_return result;
}

GlobalAudioDesktopManager::ListenerId GlobalAudioDesktopManager::addListener(
    StateListener listener) {
    // Both kinds of listener draw their ids from one counter: a state listener may get 1 and the
    // progress listener added next 2. An id therefore belongs to one list and must go to the
    // matching remove function.
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void GlobalAudioDesktopManager::removeListener(ListenerId id) {
    // An id that is not in the list is ignored, so removing a listener twice does no harm.
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

GlobalAudioDesktopManager::ListenerId GlobalAudioDesktopManager::addProgressListener(
    ProgressListener listener) {
    progressListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void GlobalAudioDesktopManager::removeProgressListener(ListenerId id) {
    std::erase_if(progressListeners_, [id](const auto& entry) { return entry.first == id; });
}
