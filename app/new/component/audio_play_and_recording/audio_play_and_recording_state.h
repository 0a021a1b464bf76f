#pragma once

#include <functional>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "framework/rx.h"
#include "new/controller/audio_play_and_recording_controller.h"
#include "new/enums/audio_play_and_recording_type.h"

// What the page does for the play-and-record row; each is optional.
struct AudioPlayAndRecordingCallbacks {
    // The standard button was pressed while idle.
    std::function<void(AudioPlayAndRecordingController&)> onPlayAudio;
    // Starts the page's recorder; true when it records.
    std::function<QCoro::Task<bool>(AudioPlayAndRecordingController&)> onStartRecording;
    // Run at the end of every restore.
    std::function<void(AudioPlayAndRecordingController&)> onRestore;
    // Stops the recorder and evaluates; the page sets the record path before it finishes.
    std::function<QCoro::Task<>(AudioPlayAndRecordingController&)> onStopRecording;
    // The input level, none when there is none.
    std::function<QCoro::Task<std::optional<double>>(AudioPlayAndRecordingController&)> getVolume;
};

// The state of one play-and-record row.
struct AudioPlayAndRecordingState {
    AudioPlayAndRecordingController* controller = nullptr;
    AudioPlayAndRecordingCallbacks callbacks;
    Rx<AudioPlayAndRecordingType> state{AudioPlayAndRecordingType::none};
    bool autoPlay = false;
    int playType = 1;  // 1 the standard audio, 2 the learner's recording
    std::optional<QString> audioPath;
    std::optional<qint64> segmentEnd;  // milliseconds
    Rx<int> timeValue{0};              // ticks of the play timer
    Rx<double> volume{0.0};
    Rx<QString> recordPath{QString()};
};
