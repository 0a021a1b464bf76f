// The recorders the program picks from: the capture device, else the setting's WAV file.
#include "lib_audio_record/audio_recorder.h"
#include "lib_audio_record/media_engines.h"
#include "lib_audio_record/wav_file_recorder.h"
#include "platform/audio_input_wav.h"
#include "utils/clog.h"

bool AudioRecorder::hasInputDevice() {
    if (mediaBackend().hasDefaultInput()) {
        return true;
    }
    const runtime::AudioInputWav wav = runtime::audioInputWavFromSetting();
    // A fault is logged only when a path is set; with an empty path the answer is simply false.
    if (!wav.usable() && !wav.path.isEmpty()) {
        clog(QStringLiteral("recording input ") + wav.path + QStringLiteral(" unusable: ") +
             wav.fault);
    }
    return wav.usable();
}

// The result is never null. The WAV file is not checked here, so a caller learns of a missing
// input from hasInputDevice or from startStream returning false.
std::unique_ptr<AudioRecorder> AudioRecorder::create(MediaScheduler* scheduler) {
    if (std::unique_ptr<AudioRecorder> device = mediaBackend().createInputRecorder()) {
        return device;
    }
    return std::make_unique<WavFileRecorder>(runtime::audioInputWavFromSetting(), scheduler);
}
