#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QStringList>
#include <QTest>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "lib_audio_record/media_scheduler.h"
#include "support/event_loop_settle.h"

// A virtual clock: delayed tasks and tickers run only when a test advances it.
class FakeMediaScheduler : public MediaScheduler {
public:
    // The test's end is the last turn: waits whose owners are gone still end, so no coroutine
    // frame is left suspended.
    ~FakeMediaScheduler() override;
    qint64 nowMs() const override { return now_; }
    void schedule(std::chrono::milliseconds delay, QObject* context,
                  std::function<void()> task) override;
    std::unique_ptr<RepeatingTimer> createRepeating() override;

    // Runs every task that falls due within the next `ms`, in time order.
    void advance(qint64 ms);

private:
    struct Entry {
        qint64 due;
        quint64 order;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> task;
    };
    friend class FakeRepeatingTimer;
    qint64 now_ = 1000000;
    quint64 nextOrder_ = 0;
    std::vector<Entry> entries_;
};

// The application's delays on a media clock, so that one hand-driven clock runs both.
class MediaClockDelays : public DelayScheduler {
public:
    explicit MediaClockDelays(MediaScheduler& clock) : clock_(clock) {}
    void schedule(std::chrono::milliseconds delay, QObject* context,
                  std::function<void()> task) override {
        clock_.schedule(delay, context, std::move(task));
    }

private:
    MediaScheduler& clock_;
};

// Runs the virtual clock on by `ms` and lets the event loop deliver what fell due.
inline void advanceAndSettle(FakeMediaScheduler& scheduler, qint64 ms) {
    QCoreApplication::processEvents();
    scheduler.advance(ms);
    settleEventLoop();
}

// Runs the virtual clock on a millisecond at a time, with a short real wait between steps for
// what arrives from outside the loop (the stand-in's replies), until `done` holds; false after
// 500 steps.
inline bool advanceUntil(FakeMediaScheduler& scheduler, const std::function<bool()>& done) {
    for (int step = 0; step < 500; ++step) {
        if (done()) {
            return true;
        }
        advanceAndSettle(scheduler, 1);
        QTest::qWait(10);
    }
    return done();
}

// The same, one second at a time, as a ticking count-down sees it.
inline void advanceSeconds(FakeMediaScheduler& scheduler, int count) {
    for (int second = 0; second < count; ++second) {
        advanceAndSettle(scheduler, 1000);
    }
}

// A scripted engine: loads succeed at once with the scripted length unless told otherwise, and
// every operation reports its event synchronously.
class FakeMediaEngine : public MediaEngine {
    Q_OBJECT

public:
    enum class LoadMode { succeed, fail, hold };

    QCoro::Task<> load(MediaSource source) override;
    void clearSource() override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(qint64 positionMs) override;
    void setRate(double rate) override { rate_ = rate; }
    void setVideoOutput(QObject*) override {}
    void setVolume(double level) override { volume = level; }
    void setLooping(bool on) override { looping = on; }

    MediaPlaybackState playbackState() const override { return playback_; }
    MediaProcessingState processingState() const override { return processing_; }
    qint64 positionMs() const override { return position_; }
    qint64 durationMs() const override { return duration_; }
    QSize frameSize() const override { return QSize(1280, 720); }
    double rate() const override { return rate_; }
    std::optional<MediaSource> source() const override { return source_; }

    // Playback moves on to `positionMs` (a position event).
    void reachPosition(qint64 positionMs);
    // The engine reports the end of the audio, its last position the length unless given.
    void complete(std::optional<qint64> lastPositionMs = std::nullopt);
    // Finishes a held load.
    void finishLoad(bool success = true);

    LoadMode loadMode = LoadMode::succeed;
    qint64 durationOnLoad = 10000;
    bool reportDurationOnLoad = true;
    bool reportSeek = true;  // a seek reports its position at once
    double volume = 1.0;
    bool looping = false;
    std::vector<MediaSource> loads;
    std::vector<qint64> seeks;
    QStringList calls;  // "play", "pause", "stop", "clear"

private:
    void setState(MediaPlaybackState playback, MediaProcessingState processing);

    MediaPlaybackState playback_ = MediaPlaybackState::stopped;
    MediaProcessingState processing_ = MediaProcessingState::idle;
    qint64 position_ = 0;
    qint64 duration_ = 0;
    double rate_ = 1.0;
    std::optional<MediaSource> source_;
    std::optional<MediaLatch> held_;
};

// Hands out fake engines and remembers them, with the scripts for the next ones.
class FakeMediaEngines {
public:
    MediaEngineFactory factory();
    FakeMediaEngine* last() const { return created.empty() ? nullptr : created.back().data(); }
    FakeMediaEngine* at(size_t index) const { return created.at(index).data(); }

    std::vector<QPointer<FakeMediaEngine>> created;
    std::function<void(FakeMediaEngine&)> script;  // applied to every new engine
};

// The environment of a player under test: fake engines on a virtual clock.
struct FakeMediaSetup {
    FakeMediaEngines engines;
    FakeMediaScheduler scheduler;
    MediaEnvironment environment() {
        return {engines.factory(), &scheduler, &appContext().tasks()};
    }
};

// Keeps the result of an eager task once it completes (at once, with the fakes).
template <class T>
QCoro::Task<> storeTaskResult(QCoro::Task<T> task, std::optional<T>* result) {
    *result = co_await std::move(task);
}
