#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QCoroTask>
#include <QObject>

#include "framework/delay_scheduler.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_engine.h"
#include "lib_audio_record/media_latch.h"
#include "utils/frame_clock.h"

// The time source of the players: their waits, delayed steps, tickers and gaps. Production runs
// on the event loop's timers; tests advance a virtual clock by hand.
class MediaScheduler : public DelayScheduler, public FrameClock {
public:
    // Runs `task` once after `delayMs`, unless `context` has been destroyed by then (a null
    // `context` always runs).
    void singleShot(qint64 delayMs, QObject* context, std::function<void()> task) {
        schedule(std::chrono::milliseconds(delayMs), context, std::move(task));
    }
    // The application context's scheduler.
    static MediaScheduler& system();
};

// Monotonic time and repeating timers of the event loop; one-shot delays go to `delays`.
std::unique_ptr<MediaScheduler> createSystemMediaScheduler(DelayScheduler& delays);

// Waits `delayMs` on the scheduler. When `context` is destroyed first the wait ends early, on the
// scheduler's next turn once the owner is wholly gone: callers check their guard after it.
QCoro::Task<> mediaDelay(MediaScheduler& scheduler, qint64 delayMs, QObject* context);

// What a player is built on: where its engines come from, its time source and the owner of the
// steps it starts without waiting for them (a play on a tap, a release as it goes).
struct MediaEnvironment {
    MediaEngineFactory engines;
    MediaScheduler* scheduler = nullptr;
    TaskSet* tasks = nullptr;

    // Qt Multimedia engines on the event loop's timers.
    static MediaEnvironment system();
};
