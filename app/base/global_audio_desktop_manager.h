#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include "lib_audio_record/media_engine.h"
#include "lib_audio_record/media_scheduler.h"

// The kind of desktop player that made a request.
enum class AudioSourceType { correct, correctAll, mine, mineAll, message };

// "AudioSourceType." and the value's name.
QString audioSourceTypeName(AudioSourceType type);

// One request to play; the manager writes only `totalDuration`. Times are in milliseconds.
struct AudioDesktopPlayRequest {
    QString url;  // audio URL, local path or application asset key
    bool isFromAssets = false;
    bool isFromDevice = false;
    std::optional<qint64> start;
    std::optional<qint64> end;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::optional<qint64> totalDuration;
    std::optional<AudioSourceType> sourceType;
};

// The one engine player shared by the desktop buttons that play through requests: a new request
// replaces the current one, and listeners learn which request owns the player and whether it
// plays.
class GlobalAudioDesktopManager : public QObject {
    Q_OBJECT

public:
    using Request = std::shared_ptr<AudioDesktopPlayRequest>;
    // (current request or null, isPlaying)
    using StateListener = std::function<void(const AudioDesktopPlayRequest*, bool)>;
    // (current request or null, position ms, total ms)
    using ProgressListener = std::function<void(const AudioDesktopPlayRequest*, qint64, qint64)>;
    using ListenerId = int;

    GlobalAudioDesktopManager(MediaEngineFactory engines, MediaScheduler& scheduler,
                              QObject* parent = nullptr);

    // The instance of the process, on the program's engines.
    static GlobalAudioDesktopManager& instance();

    void init();
    QCoro::Task<bool> play(Request request);
    QCoro::Task<> pause();
    QCoro::Task<> resume();
    QCoro::Task<> stop();
    QCoro::Task<> seek(qint64 positionMs);
    QCoro::Task<> safeSeek(qint64 positionMs);
    // The length of an audio, probed on a temporary player once per address.
    QCoro::Task<std::optional<qint64>> getAudioDuration(QString url);
    std::optional<qint64> getCachedDuration(const QString& url) const;

    ListenerId addListener(StateListener listener);
    void removeListener(ListenerId id);
    ListenerId addProgressListener(ProgressListener listener);
    void removeProgressListener(ListenerId id);

    std::optional<qint64> totalDuration() const { return totalDuration_; }
    void setTotalDuration(std::optional<qint64> value) { totalDuration_ = value; }
    bool isInitialized() const { return player_ != nullptr; }
    bool isPlaying() const { return isPlaying_; }
    bool isLoading() const { return isLoading_; }
    const Request& currentRequest() const { return currentRequest_; }

private:
    void onPlayerState(MediaPlaybackState playback, MediaProcessingState processing);
    void onPlayerPosition(qint64 positionMs);
    void notifyListeners();
    QCoro::Task<> setSource(AudioDesktopPlayRequest request);
    QCoro::Task<> waitForAudioLoaded();

    MediaEngineFactory engines_;
    MediaScheduler& scheduler_;
    std::unique_ptr<MediaEngine> player_;
    Request currentRequest_;
    std::vector<std::pair<ListenerId, StateListener>> listeners_;
    std::vector<std::pair<ListenerId, ProgressListener>> progressListeners_;
    ListenerId nextListenerId_ = 1;
    bool isPlaying_ = false;
    bool isLoading_ = false;
    MediaProcessingState lastProcessing_ = MediaProcessingState::idle;
    std::optional<qint64> totalDuration_;
    QHash<QString, qint64> durationCache_;
};
