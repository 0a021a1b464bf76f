#pragma once

#include <cstdint>
#include <memory>

#include <QCoroTask>
#include <QObject>
#include <QString>

#include "lib_audio_record/media_scheduler.h"

class MediaEngine;

// The one player of every result card: a new play stops the one before, and a segment ends by
// itself at its end offset. The application context holds it from its first use on.
class _SentenceAudioController {
public:
    explicit _SentenceAudioController(MediaEnvironment environment);
    ~_SentenceAudioController();
    _SentenceAudioController(const _SentenceAudioController&) = delete;
    _SentenceAudioController& operator=(const _SentenceAudioController&) = delete;

    // The context's controller, on the program's players.
    static _SentenceAudioController& shared();

    // Plays a network address (beginning with "http") or a local file from `startMs`; a span
    // with `endMs` after `startMs` stops there, any other plays to the end. Completes once
    // playing; throws MediaEngineError when the source cannot be loaded.
    QCoro::Task<> play(QString location, int64_t startMs = 0, int64_t endMs = 0);
    // Cancels a pending segment end and stops the player, which keeps its source.
    QCoro::Task<> stop();

    // None before the first play.
    MediaEngine* player() const { return player_.get(); }
    bool hasPendingEnd() const { return pendingEnd_ != nullptr; }

private:
    void stopNow();
    MediaEngine& ensurePlayer();

    MediaEnvironment environment_;
    std::unique_ptr<MediaEngine> player_;
    // The pending segment end runs while this object lives; dropping it cancels the end.
    std::unique_ptr<QObject> pendingEnd_;
};
