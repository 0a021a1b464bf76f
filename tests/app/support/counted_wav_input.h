#pragma once

#include <memory>

#include "lib_audio_record/audio_recorder.h"
#include "platform/audio_input_wav.h"

class MediaScheduler;

// Recorders reading one WAV file in real time, as the program's input without a device does,
// that count what their stream has been handed: a test waits until the whole file has reached
// the recorder's user, not for the file's length on a clock that a loaded machine outruns.
class CountedWavInput {
public:
    CountedWavInput(runtime::AudioInputWav wav, MediaScheduler& scheduler);

    // A recorder over the file for a recording's owner to take; its stream counts here.
    std::unique_ptr<AudioRecorder> makeRecorder() const;
    // True once the latest stream has been handed every byte of the file's samples.
    bool delivered() const;

private:
    runtime::AudioInputWav wav_;
    MediaScheduler& scheduler_;
    std::shared_ptr<qint64> streamed_ = std::make_shared<qint64>(0);
};
