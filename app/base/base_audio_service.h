#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QObject>
#include <QString>

#include "lib_audio_record/media_engines.h"
#include "lib_audio_record/media_scheduler.h"

// One process-wide player for short prompt sounds and reference readings: each load stops what
// played before and plays the new source at once.
class AudioService : public QObject {
    Q_OBJECT

public:
    explicit AudioService(MediaEngineFactory engines = createMediaEngine,
                          QObject* parent = nullptr);
    static AudioService& instance();

    QCoro::Task<> initialize();
    // Throws what the load threw, after logging it and passing it to `onError`.
    QCoro::Task<> load(QString address, bool isAsset = false);
    // Throws std::logic_error "AudioService not initialized or disposed" before `initialize`
    // and after `dispose`.
    QCoro::Task<> play();
    QCoro::Task<> pause();
    QCoro::Task<> dispose();

    bool isInitialized() const { return isInitialized_; }
    bool isDisposed() const { return isDisposed_; }
    std::optional<qint64> duration() const { return duration_; }
    MediaEngine* player() const { return player_.get(); }

    std::function<void(const QString&)> onError;

private:
    void cleanup();

    MediaEngineFactory engines_;
    std::unique_ptr<MediaEngine> player_;
    bool isInitialized_ = false;
    bool isDisposed_ = false;
    std::optional<qint64> duration_;
    QMetaObject::Connection durationSubscription_;
};
