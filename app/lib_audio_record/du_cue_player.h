#pragma once

#include <memory>

#include <QCoroTask>
#include <QObject>

#include "lib_audio_record/media_engine.h"

class MediaScheduler;
class TaskSet;

// The exam's short cue sound: one player, made at the first cue and reused, and a busy flag held
// from the request until the cue has played to its end, so that cues never overlap.
class DuCuePlayer : public QObject {
    Q_OBJECT

public:
    static constexpr char kAsset[] = "assets/audio/real_mode_exam/du.mp3";
    static constexpr int kStartDelayMs = 100;

    // `tasks` owns the cues played without waiting for them.
    DuCuePlayer(MediaEngineFactory makePlayer, MediaScheduler& scheduler, TaskSet& tasks);
    ~DuCuePlayer() override;

    // The application context's cue player, on the system's players and timers.
    static DuCuePlayer& current();

    // Plays the cue as a task of the application context; ignored while a cue is busy.
    void play();
    bool isBusy() const { return busy_; }

private:
    QCoro::Task<> playCue();

    MediaEngineFactory makePlayer_;
    MediaScheduler& scheduler_;
    TaskSet& tasks_;
    std::unique_ptr<MediaEngine> player_;
    bool busy_ = false;
};
