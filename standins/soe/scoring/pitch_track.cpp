#include "pitch_track.h"

#include <algorithm>
#include <array>
#include <cmath>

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
// A voice whose every other cycle differs from the one before (an old or creaky voice) makes
// the detector report half or a third of its pitch. Such a frame is raised when the
// voice's sure frames lie near the raised pitch and its cycles at the raised period are alike
// in shape, only unlike in strength; a truly low voice's half period is not alike.
constexpr double kSureConfidence = 0.7;
constexpr double kNearSureSemitones = 4.0;
constexpr double kAlikeCycles = 0.7;
constexpr std::array<int, 2> kSubharmonics{2, 3};

double medianOf(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// How alike the window's stretch is to itself `lag` samples later, as a correlation (1 when
// alike up to strength).
double selfSimilarity(std::span<const float> window, std::size_t lag) {
    if (lag == 0 || lag >= window.size()) {
        return 0.0;
    }
    double cross = 0.0;
    double early = 0.0;
    double late = 0.0;
    for (std::size_t i = 0; i + lag < window.size(); ++i) {
        cross += window[i] * window[i + lag];
        early += window[i] * window[i];
        late += window[i + lag] * window[i + lag];
    }
    return early > 0.0 && late > 0.0 ? cross / std::sqrt(early * late) : 0.0;
}

// Raises each frame reported at a subharmonic of the voice's sure pitch.
// `tooLow` holds the estimates under the voices' range, kept only when raised.
void raiseSubharmonics(PitchTrack& track, const std::vector<double>& tooLow,
                       std::span<const float> samples, int sampleRate, std::size_t frameLength,
                       std::size_t windowLength) {
    std::vector<double> sure;
    for (std::size_t i = 0; i < track.hz.size(); ++i) {
        if (track.hz[i] > 0.0 && track.periodicity[i] >= kSureConfidence) {
            sure.push_back(track.hz[i]);
        }
    }
    if (sure.empty()) {
        return;
    }
    const double sureHz = medianOf(std::move(sure));
    for (std::size_t i = 0; i < track.hz.size(); ++i) {
        const double hz = track.hz[i] > 0.0 ? track.hz[i] : tooLow[i];
        if (hz <= 0.0) {
            continue;
        }
        const std::size_t centre = i * frameLength + frameLength / 2;
        const std::size_t from = centre - std::min(centre, windowLength / 2);
        if (from >= samples.size()) {
            continue;
        }
        const std::span<const float> window =
            samples.subspan(from, std::min(windowLength, samples.size() - from));
        for (const int k : kSubharmonics) {
            const double raised = hz * k;
            if (raised > kHighestHz ||
                std::abs(12.0 * std::log2(raised / sureHz)) > kNearSureSemitones) {
                continue;
            }
            const auto lag = static_cast<std::size_t>(std::lround(sampleRate / raised));
            if (selfSimilarity(window, lag) >= kAlikeCycles) {
                track.hz[i] = raised;
                break;
            }
        }
    }
}

}  // namespace

PitchTrack trackPitch(std::span<const float> samples, int sampleRate, std::size_t frameLength) {
    const std::size_t frames = (samples.size() + frameLength - 1) / frameLength;
    PitchTrack track{std::vector<double>(frames, 0.0), std::vector<double>(frames, 0.0)};
    std::vector<double> tooLow(frames, 0.0);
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
                if (confidence < kMinConfidence) {
                    return;
                }
                if (hz >= kLowestHz && hz <= kHighestHz) {
                    track.hz[frame] = hz;
                } else if (hz > 0.0 && hz < kLowestHz) {
                    tooLow[frame] = hz;
                }
            });
    });
    raiseSubharmonics(track, tooLow, samples, sampleRate, frameLength, window);
    return track;
}

}  // namespace soe
