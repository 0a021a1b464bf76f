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
// aubio hears a hop under this as silence and gives the frame whose window ends with it no pitch.
constexpr float kSilenceDb = -70.0F;
// Before digital silence the last voiced frames are silenced with the hop their window ends
// with. Such a frame gets the pitch of its window heard whole where the sound in the window
// holds all that YIN compares (half the window, then a period further): the silence after it
// would pull the estimate to shorter periods. Only a short voiced run, a neutral syllable or
// quick speech, loses much of its course with them, and only a clearly periodic frame is the
// voice's and not a room's ring after it.
constexpr std::size_t kShortVoicedFrames = 10;
constexpr double kPeriodicBeforeSilence = 0.7;
// No voiced sound lies this far under the loudest window of a recording.
constexpr double kFarUnderLoudestDb = 45.0;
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
// A rough voice's cycles differ in shape too, yet YIN's own difference still dips this deep at
// the raised period; a truly low voice's does not dip there at all.
constexpr double kDeepDip = 0.7;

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

// YIN's cumulative mean normalised difference of `window` at `lag`: how unlike its first half is
// to itself `lag` samples later, against the mean over all shorter lags (near 0 where it repeats).
double normalisedDifference(std::span<const float> window, std::size_t lag) {
    const std::size_t half = window.size() / 2;
    if (lag == 0 || lag + half > window.size()) {
        return 1.0;
    }
    double sum = 0.0;
    double difference = 0.0;
    for (std::size_t k = 1; k <= lag; ++k) {
        difference = 0.0;
        for (std::size_t j = 0; j < half; ++j) {
            const double step = window[j] - window[j + k];
            difference += step * step;
        }
        sum += difference;
    }
    return sum > 0.0 ? difference * static_cast<double>(lag) / sum : 1.0;
}

// Raises each frame reported at a subharmonic of the voice's sure pitch where
// `holds(window, lag)` finds the raised period, `lag` samples long, in the frame's window.
// `tooLow` holds the estimates under the voices' range, kept only when raised.
template <typename Holds>
void raiseSubharmonics(PitchTrack& track, std::span<const double> tooLow,
                       std::span<const float> samples, int sampleRate, std::size_t frameLength,
                       std::size_t windowLength, const Holds& holds) {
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
        const double hz = track.hz[i] > 0.0 ? track.hz[i] : i < tooLow.size() ? tooLow[i] : 0.0;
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
            if (holds(window, static_cast<std::size_t>(std::lround(sampleRate / raised)))) {
                track.hz[i] = raised;
                break;
            }
        }
    }
}

// The pitch of `window`, which ends in digital silence, from `detector` over all of it at once;
// 0 where the sound in it is too short for the estimate to hold.
double pitchBeforeSilence(aubio_pitch_t* detector, const fvec_t& window, fvec_t* output,
                          int sampleRate) {
    aubio_pitch_do(detector, &window, output);
    const double hz = output->data[0];
    if (hz <= 0.0) {
        return 0.0;
    }
    const float silence = std::pow(10.0F, kSilenceDb / 20.0F);
    std::size_t sounding = window.length;
    while (sounding > 0 && std::abs(window.data[sounding - 1]) < silence) {
        --sounding;
    }
    return static_cast<double>(sounding) >= window.length / 2 + sampleRate / hz ? hz : 0.0;
}

// Gives each frame silenced before digital silence its `beforeSilence` pitch where it goes on
// from a short voiced run.
void keepPitchBeforeSilence(PitchTrack& track, const std::vector<double>& beforeSilence) {
    for (std::size_t i = 1; i < track.hz.size(); ++i) {
        if (beforeSilence[i] < kLowestHz || beforeSilence[i] > kHighestHz ||
            track.periodicity[i] < kPeriodicBeforeSilence) {
            continue;
        }
        std::size_t voiced = 0;
        while (voiced < i && track.hz[i - 1 - voiced] > 0.0) {
            ++voiced;
        }
        if (voiced > 0 && voiced <= kShortVoicedFrames) {
            track.hz[i] = beforeSilence[i];
        }
    }
}

// A codec's buzz in the pauses is as periodic as a voice, yet far under anything the voice says:
// a frame whose window holds no more than that has no pitch of the voice.
void dropPitchFarUnderLoudest(const std::vector<double>& windowPower, PitchTrack& track,
                              std::vector<double>& tooLow, std::vector<double>& beforeSilence) {
    if (windowPower.empty()) {
        return;
    }
    const double loudest = *std::max_element(windowPower.begin(), windowPower.end());
    const double floor = loudest * std::pow(10.0, -kFarUnderLoudestDb / 10.0);
    for (std::size_t i = 0; i < windowPower.size(); ++i) {
        if (windowPower[i] < floor) {
            track.hz[i] = 0.0;
            tooLow[i] = 0.0;
            beforeSilence[i] = 0.0;
        }
    }
}

}  // namespace

PitchTrack trackPitch(std::span<const float> samples, int sampleRate, std::size_t frameLength) {
    const std::size_t frames = (samples.size() + frameLength - 1) / frameLength;
    PitchTrack track{std::vector<double>(frames, 0.0), std::vector<double>(frames, 0.0)};
    std::vector<double> tooLow(frames, 0.0);
    std::vector<double> beforeSilence(frames, 0.0);
    std::vector<double> windowPower(frames, 0.0);
    const uint_t window = aubioWindowLength(kWindowSeconds, sampleRate, frameLength);
    const auto hop = static_cast<uint_t>(frameLength);
    forEachFrameRangeInParallel(frames, kRuns, [&](FrameRange run) {
        // yinfast is YIN computed through the FFT: the same estimates at a fraction of the cost.
        const std::unique_ptr<aubio_pitch_t, AubioDeleter<del_aubio_pitch>> detector(
            new_aubio_pitch("yinfast", window, hop, static_cast<uint_t>(sampleRate)));
        // The same over a whole window at once, whose gate hears the window rather than a hop.
        const std::unique_ptr<aubio_pitch_t, AubioDeleter<del_aubio_pitch>> wholeDetector(
            new_aubio_pitch("yinfast", window, window, static_cast<uint_t>(sampleRate)));
        const AubioVector input(new_fvec(hop));
        // The window the detector holds, kept to be heard whole.
        SlidingWindow held(window);
        const AubioVector output(new_fvec(1));
        if (!detector || !wholeDetector || !input || !held.valid() || !output) {
            return;
        }
        aubio_pitch_set_unit(detector.get(), "Hz");
        aubio_pitch_set_unit(wholeDetector.get(), "Hz");
        aubio_pitch_set_silence(detector.get(), kSilenceDb);
        forEachCentredHop(
            samples, run, window, *input,
            [&] {
                held.push(*input);
                aubio_pitch_do(detector.get(), input.get(), output.get());
            },
            [&](std::size_t frame) {
                windowPower[frame] = aubio_level_lin(&held.samples());
                const double hz = output->data[0];
                const double confidence = aubio_pitch_get_confidence(detector.get());
                track.periodicity[frame] = confidence;
                if (confidence < kMinConfidence) {
                    return;
                }
                if (hz <= 0.0 && aubio_silence_detection(input.get(), kSilenceDb) == 1) {
                    beforeSilence[frame] = pitchBeforeSilence(wholeDetector.get(), held.samples(),
                                                              output.get(), sampleRate);
                } else if (hz >= kLowestHz && hz <= kHighestHz) {
                    track.hz[frame] = hz;
                } else if (hz > 0.0 && hz < kLowestHz) {
                    tooLow[frame] = hz;
                }
            });
    });
    dropPitchFarUnderLoudest(windowPower, track, tooLow, beforeSilence);
    keepPitchBeforeSilence(track, beforeSilence);
    raiseSubharmonics(track, tooLow, samples, sampleRate, frameLength, window,
                      [](std::span<const float> heard, std::size_t lag) {
                          return selfSimilarity(heard, lag) >= kAlikeCycles;
                      });
    return track;
}

void raiseRoughSubharmonics(PitchTrack& track, std::span<const float> samples, int sampleRate,
                            std::size_t frameLength) {
    raiseSubharmonics(track, {}, samples, sampleRate, frameLength,
                      aubioWindowLength(kWindowSeconds, sampleRate, frameLength),
                      [](std::span<const float> heard, std::size_t lag) {
                          return normalisedDifference(heard, lag) <= kDeepDip;
                      });
}

}  // namespace soe
