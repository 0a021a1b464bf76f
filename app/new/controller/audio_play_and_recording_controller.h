#pragma once

#include <QString>

// What the play-and-record component's logic offers to its handle.
class AudioPlayAndRecordingTarget {
public:
    virtual ~AudioPlayAndRecordingTarget() = default;
    virtual void setRecordPath(const QString& path) = 0;
    virtual void restore() = 0;
    virtual void playAudioPath(qint64 endMs, const QString& address, qint64 startMs) = 0;
};

// The handle a page keeps for a play-and-record component; the component's logic binds itself
// when it starts. Every call does nothing while no logic is bound.
class AudioPlayAndRecordingController {
public:
    AudioPlayAndRecordingTarget* logic = nullptr;

    // The learner's recording, played by the component's own-recording button.
    void setRecordPath(const QString& path) {
        if (logic) {
            logic->setRecordPath(path);
        }
    }
    // Back to idle.
    void restore() {
        if (logic) {
            logic->restore();
        }
    }
    // Plays the address from `startMs` to `endMs` as the standard audio.
    void playAudioPath(qint64 endMs, const QString& address, qint64 startMs) {
        if (logic) {
            logic->playAudioPath(endMs, address, startMs);
        }
    }
};
