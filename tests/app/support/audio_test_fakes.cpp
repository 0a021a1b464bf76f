/*
 * Replaces real time and real playback with versions a test drives by hand. Delays and ticks
 * become entries in one list, which advance() runs in due order while moving the clock. The engine
 * keeps its playback state in fields and reports changes by signals from within the calls; a load
 * suspends only in hold mode, until finishLoad() or clearSource() releases it.
 */
#include "support/audio_test_fakes.h"

#include <algorithm>

// The timer owns the tick function and queued entries hold only weak pointers to it. Stopping or
// destroying the timer drops the function, so an entry still queued finds nothing and returns
// before touching the timer.
class FakeRepeatingTimer : public RepeatingTimer {
public:
    explicit FakeRepeatingTimer(FakeMediaScheduler& scheduler) : scheduler_(scheduler) {}
    ~FakeRepeatingTimer() override { stop(); }

    void start(std::chrono::milliseconds interval, std::function<void()> tick) override {
        stop();
        active_ = true;
        run_ = std::make_shared<std::function<void()>>(std::move(tick));
        schedule(interval.count(), run_);
    }
    void stop() override {
        active_ = false;
        run_.reset();
    }
    bool isActive() const override { return active_; }

private:
    // The interval must be above 0: otherwise each tick queues another at the same instant and
    // advance() never ends.
    void schedule(qint64 interval, std::shared_ptr<std::function<void()>> run) {
        std::weak_ptr<std::function<void()>> weak = run;
        scheduler_.entries_.push_back({scheduler_.now_ + interval, scheduler_.nextOrder_++, nullptr,
                                       false, [this, weak, interval] {
                                           auto current = weak.lock();
                                           if (!current) {
                                               return;
                                           }
                                           // Queued before the tick runs, so a tick that calls
                                           // stop() also cancels the next one. The local pointer
                                           // keeps the function alive while that happens.
                                           schedule(interval, current);
                                           (*current)();
                                       }});
    }

    FakeMediaScheduler& scheduler_;
    std::shared_ptr<std::function<void()>> run_;
    bool active_ = false;
};

void FakeMediaScheduler::schedule(std::chrono::milliseconds delay, QObject* context,
                                  std::function<void()> task) {
    // Whether a context was given is stored apart, since a null QPointer alone cannot tell "none"
    // from "destroyed since".
    entries_.push_back(
        {now_ + delay.count(), nextOrder_++, context, context != nullptr, std::move(task)});
}

std::unique_ptr<RepeatingTimer> FakeMediaScheduler::createRepeating() {
    return std::make_unique<FakeRepeatingTimer>(*this);
}

FakeMediaScheduler::~FakeMediaScheduler() {
    while (true) {
        // Picks only entries without a context that are already due, such as a zero delay
        // scheduled after the last advance; later ones are dropped unrun. The search restarts each
        // turn because a task may add entries.
        const auto next = std::find_if(entries_.begin(), entries_.end(), [this](const Entry& e) {
            return !e.hasContext && e.due <= now_;
        });
        if (next == entries_.end()) {
            break;
        }
        const std::function<void()> task = std::move(next->task);
        entries_.erase(next);
        task();
    }
}

// Tasks scheduled along the way also run if they fit: in advance(1000), a task at 400 that
// schedules another 400 later sees it run at 800. Equal due times go in scheduling order.
void FakeMediaScheduler::advance(qint64 ms) {
    const qint64 target = now_ + ms;
    while (true) {
        const auto next =
            std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (next == entries_.end() || next->due > target) {
            break;
        }
        // Taken out before it runs, because the task may schedule more and so invalidate the
        // iterator.
        Entry entry = std::move(*next);
        entries_.erase(next);
        now_ = std::max(now_, entry.due);
        // An entry whose context has been destroyed is discarded without running.
        if (!entry.hasContext || entry.context) {
            entry.task();
        }
    }
    now_ = target;
}

QCoro::Task<> FakeMediaEngine::load(MediaSource source) {
    loads.push_back(source);
    source_ = source;
    position_ = 0;
    duration_ = 0;
    setState(MediaPlaybackState::stopped, MediaProcessingState::loading);
    if (loadMode == LoadMode::fail) {
        setState(MediaPlaybackState::stopped, MediaProcessingState::idle);
        throw MediaEngineError("cannot open " + source.location);
    }
    if (loadMode == LoadMode::hold) {
        const MediaLatch done;
        // Both copies stand for one latch, so settling the stored one in finishLoad() resumes the
        // wait below.
        held_ = done;
        if (co_await done == 0) {
            throw MediaEngineError("cannot open " + source.location);
        }
    }
    setState(MediaPlaybackState::stopped, MediaProcessingState::ready);
    if (reportDurationOnLoad) {
        duration_ = durationOnLoad;
        emit durationChanged(duration_);
    }
}

void FakeMediaEngine::finishLoad(bool success) {
    if (held_) {
        const MediaLatch done = *held_;
        // Cleared before settling, so a new load started by the resumed code does not have its own
        // latch erased.
        held_.reset();
        done.settle(success ? 1 : 0);
    }
}

void FakeMediaEngine::clearSource() {
    calls << "clear";
    // Makes a held load end with an error instead of staying suspended.
    finishLoad(false);
    source_.reset();
    setState(MediaPlaybackState::stopped, MediaProcessingState::idle);
}

void FakeMediaEngine::play() {
    calls << "play";
    // Playing after the end makes the engine ready again, but does not rewind the position.
    const auto processing =
        processing_ == MediaProcessingState::completed ? MediaProcessingState::ready : processing_;
    setState(MediaPlaybackState::playing, processing);
}

void FakeMediaEngine::pause() {
    calls << "pause";
    // Pausing a stopped engine leaves it stopped and emits nothing, though the call is still
    // recorded.
    setState(playback_ == MediaPlaybackState::stopped ? playback_ : MediaPlaybackState::paused,
             processing_);
}

void FakeMediaEngine::stop() {
    calls << "stop";
    setState(MediaPlaybackState::stopped, processing_);
}

void FakeMediaEngine::seek(qint64 positionMs) {
    seeks.push_back(positionMs);
    position_ = positionMs;
    if (reportSeek) {
        emit positionChanged(positionMs);
    }
}

void FakeMediaEngine::reachPosition(qint64 positionMs) {
    position_ = positionMs;
    emit positionChanged(positionMs);
}

void FakeMediaEngine::complete(std::optional<qint64> lastPositionMs) {
    // Set before the state change, so its listeners read the final position: 10000 for a 10000 ms
    // source unless another is given.
    position_ = lastPositionMs.value_or(duration_);
    setState(MediaPlaybackState::stopped, MediaProcessingState::completed);
}

void FakeMediaEngine::setState(MediaPlaybackState playback, MediaProcessingState processing) {
    // Repeating the current state emits no signal.
    if (playback == playback_ && processing == processing_) {
        return;
    }
    playback_ = playback;
    processing_ = processing;
    emit stateChanged(playback, processing);
}

MediaEngineFactory FakeMediaEngines::factory() {
    // The factory captures this object, which must outlive it. The script is read at each call, so
    // changing it affects only later engines.
    return [this]() -> std::unique_ptr<MediaEngine> {
        auto engine = std::make_unique<FakeMediaEngine>();
        if (script) {
            script(*engine);
        }
        // The caller owns the engine; the QPointer kept here turns null once it is destroyed.
        created.emplace_back(engine.get());
        return engine;
    };
}
