#include "pitch_track.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <memory>

namespace soe {

namespace {

// Voices speak between these (a low male voice dips toward 50 Hz); outside them the detector has
// locked onto noise or a harmonic.
constexpr double kLowestHz = 40.0;
constexpr double kHighestHz = 500.0;
constexpr double kMinConfidence = 0.4;
// The window holds two periods of the lowest voice, with room to spare.
constexpr double kWindowSeconds = 0.064;

struct PitchDeleter {
    void operator()(aubio_pitch_t* pitch) const { del_aubio_pitch(pitch); }
};
struct VectorDeleter {
    void operator()(fvec_t* vector) const { del_fvec(vector); }
};

uint_t windowLength(int sampleRate, std::size_t frameLength) {
    uint_t length = 1;
    while (length < kWindowSeconds * sampleRate || length < 2 * frameLength) {
        length *= 2;
    }
    return length;
}

}  // namespace

PitchTrack trackPitch(std::span<const int16_t> samples, int sampleRate, std::size_t frameLength) {
    const std::size_t frames = (samples.size() + frameLength - 1) / frameLength;
    PitchTrack track{std::vector<double>(frames, 0.0), std::vector<double>(frames, 0.0)};
    const uint_t window = windowLength(sampleRate, frameLength);
    const auto hop = static_cast<uint_t>(frameLength);
    // yinfast is YIN computed through the FFT: the same estimates at a fraction of the cost.
    const std::unique_ptr<aubio_pitch_t, PitchDeleter> detector(
        new_aubio_pitch("yinfast", window, hop, static_cast<uint_t>(sampleRate)));
    const std::unique_ptr<fvec_t, VectorDeleter> input(new_fvec(hop));
    const std::unique_ptr<fvec_t, VectorDeleter> output(new_fvec(1));
    if (!detector || !input || !output) {
        return track;
    }
    aubio_pitch_set_unit(detector.get(), "Hz");
    aubio_pitch_set_silence(detector.get(), -70.0F);
    // Each estimate is of the window that ends with the hop just given: it belongs to the frame
    // at the window's middle.
    const std::size_t lag = (window / 2 > hop ? window / 2 - hop : 0) / hop;
    for (std::size_t frame = 0; frame < frames + lag; ++frame) {
        for (std::size_t i = 0; i < hop; ++i) {
            const std::size_t at = frame * frameLength + i;
            input->data[i] =
                at < samples.size() ? static_cast<smpl_t>(samples[at]) / 32768.0F : 0.0F;
        }
        aubio_pitch_do(detector.get(), input.get(), output.get());
        if (frame < lag) {
            continue;
        }
        const double hz = output->data[0];
        const double confidence = aubio_pitch_get_confidence(detector.get());
        track.periodicity[frame - lag] = confidence;
        if (hz >= kLowestHz && hz <= kHighestHz && confidence >= kMinConfidence) {
            track.hz[frame - lag] = hz;
        }
    }
    return track;
}

}  // namespace soe
