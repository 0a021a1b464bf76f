#include "pitch_track.h"

#include "aubio_handles.h"

namespace soe {

namespace {

// Voices speak between these (a low male voice dips toward 50 Hz); outside them the detector has
// locked onto noise or a harmonic.
constexpr double kLowestHz = 40.0;
constexpr double kHighestHz = 500.0;
constexpr double kMinConfidence = 0.4;
// The window holds two periods of the lowest voice, with room to spare.
constexpr double kWindowSeconds = 0.064;
// The recording is tracked in this many runs side by side.
constexpr std::size_t kRuns = 2;

}  // namespace

PitchTrack trackPitch(std::span<const float> samples, int sampleRate, std::size_t frameLength) {
    const std::size_t frames = (samples.size() + frameLength - 1) / frameLength;
    PitchTrack track{std::vector<double>(frames, 0.0), std::vector<double>(frames, 0.0)};
    const uint_t window = aubioWindowLength(kWindowSeconds, sampleRate, frameLength);
    const auto hop = static_cast<uint_t>(frameLength);
    forEachFrameRangeInParallel(frames, kRuns, [&](FrameRange run) {
        // yinfast is YIN computed through the FFT: the same estimates at a fraction of the cost.
        const std::unique_ptr<aubio_pitch_t, AubioDeleter<del_aubio_pitch>> detector(
            new_aubio_pitch("yinfast", window, hop, static_cast<uint_t>(sampleRate)));
        const AubioVector input(new_fvec(hop));
        const AubioVector output(new_fvec(1));
        if (!detector || !input || !output) {
            return;
        }
        aubio_pitch_set_unit(detector.get(), "Hz");
        aubio_pitch_set_silence(detector.get(), -70.0F);
        forEachCentredHop(
            samples, run, window, *input,
            [&] { aubio_pitch_do(detector.get(), input.get(), output.get()); },
            [&](std::size_t frame) {
                const double hz = output->data[0];
                const double confidence = aubio_pitch_get_confidence(detector.get());
                track.periodicity[frame] = confidence;
                if (hz >= kLowestHz && hz <= kHighestHz && confidence >= kMinConfidence) {
                    track.hz[frame] = hz;
                }
            });
    });
    return track;
}

}  // namespace soe
