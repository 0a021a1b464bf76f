#pragma once

#include <memory>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "lib_audio_record/audio_recorder.h"

// Gives a controller a recorder and a volume hook.
class MixinRecord {
public:
    explicit MixinRecord(std::unique_ptr<AudioRecorder> recorder = AudioRecorder::create())
        : recorder_(std::move(recorder)) {}
    virtual ~MixinRecord() = default;

    // The volume as a whole number from 0 to 100.
    int getVolumeLevel() const;
    // Ends the monitoring (the volume drops to 0 and the hook hears it), then releases the
    // recorder.
    QCoro::Task<> disposeRecord();

    AudioRecorder* recorder() const { return recorder_.get(); }
    QStringList recordPaths;
    double volume = 0.0;

protected:
    virtual void onRecordVolume(double /*volume*/) {}

private:
    std::unique_ptr<AudioRecorder> recorder_;
};
