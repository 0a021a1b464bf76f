#pragma once

#include <memory>

#include <QWidget>

#include "new/component/audio_play_and_recording/audio_play_and_recording_logic.h"

class TapTarget;

// The row under a practice item: the standard audio, the record button and the learner's own
// recording. Its logic is registered while the row exists and attaches itself to the page's
// handle.
class AudioPlayAndRecordingComponent : public QWidget {
    Q_OBJECT
public:
    AudioPlayAndRecordingComponent(AudioPlayAndRecordingController& controller,
                                   AudioPlayAndRecordingCallbacks callbacks,
                                   std::shared_ptr<AudioPlayAndRecordingLogic> logic,
                                   QWidget* parent = nullptr);
    ~AudioPlayAndRecordingComponent() override;

    AudioPlayAndRecordingLogic& logic() const { return *logic_; }
    TapTarget* standardButton() const { return standard_; }
    TapTarget* recordButton() const { return record_; }
    TapTarget* myAudioButton() const { return myAudio_; }

private:
    std::shared_ptr<AudioPlayAndRecordingLogic> logic_;
    TapTarget* standard_;
    TapTarget* record_;
    TapTarget* myAudio_;
    std::function<void()> refreshButtons_;
};
