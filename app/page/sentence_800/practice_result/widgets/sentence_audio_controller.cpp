/*
 * Plays one recording at a time on a player made at the first play and reused afterwards. A play
 * stops what is running, loads, seeks, starts, and for a segment arms a timed stop. The learner's
 * stop, the timed stop and the destructor share stopNow.
 */
#include "page/sentence_800/practice_result/widgets/sentence_audio_controller.h"

#include <algorithm>
#include <utility>

#include "framework/app_context.h"
#include "lib_audio_record/media_engine.h"

_SentenceAudioController::_SentenceAudioController(MediaEnvironment environment)
    : environment_(std::move(environment)) {
    // An environment without a scheduler gets the system's, so play can use the pointer unchecked.
    if (!environment_.scheduler) {
        environment_.scheduler = &MediaScheduler::system();
    }
}

_SentenceAudioController::~_SentenceAudioController() {
    stopNow();
}

_SentenceAudioController& _SentenceAudioController::shared() {
    return appContext().state<_SentenceAudioController>(
        [] { return std::make_unique<_SentenceAudioController>(MediaEnvironment::system()); });
}

QCoro::Task<> _SentenceAudioController::play(QString location, int64_t startMs, int64_t endMs) {
    co_await stop();
    MediaEngine& player = ensurePlayer();
    MediaSource source;
    source.kind = location.startsWith(QLatin1String("http")) ? MediaSource::Kind::url
                                                             : MediaSource::Kind::file;
    source.location = location;
    co_await player.load(std::move(source));
    if (startMs > 0) {
        player.seek(startMs);
    }
    player.play();
    // The delay is the span's length: 1200 to 3000 stops after 1800 ms. The default 0 and 0, or an
    // end before the start, gives 0 and arms no stop.
    const int64_t segmentMs = std::max<int64_t>(endMs - startMs, 0);
    if (segmentMs > 0) {
        pendingEnd_ = std::make_unique<QObject>();
        environment_.scheduler->singleShot(segmentMs, pendingEnd_.get(), [this] { stopNow(); });
    }
}

QCoro::Task<> _SentenceAudioController::stop() {
    stopNow();
    co_return;
}

void _SentenceAudioController::stopNow() {
    // Dropped even when no player exists; otherwise an old segment's end could cut off the next
    // recording.
    pendingEnd_.reset();
    if (player_) {
        player_->stop();
    }
}

MediaEngine& _SentenceAudioController::ensurePlayer() {
    if (!player_) {
        player_ = environment_.engines();
    }
    return *player_;
}
