#include "voice_under_ring.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "parallel_indices.h"

namespace soe {

namespace {

// The ring heard in a frame is that of the loudest pitched frame this far before it, at least
// this much louder than it.
constexpr std::size_t kNearestSourceFrames = 5;
constexpr std::size_t kFarthestSourceFrames = 30;
constexpr double kUnderSourceDb = 3.0;
// A frame heard within this of the ring's pitch, in semitones, may be hearing the ring; so may
// a frame this periodic that the tracker gave no pitch.
constexpr double kAtRingSemitones = 0.5;
constexpr double kPeriodicUnpitched = 0.6;
// The voice is looked for within this of the ring's pitch, in semitones, in a window this long.
constexpr double kVoiceNearRingSemitones = 4.0;
constexpr double kCancelWindowSeconds = 0.04;
// What is left is the voice's where it is this periodic (YIN's threshold), and this far from the
// ring's pitch: nearer, the cancelling has taken the voice too.
constexpr double kLeftDipThreshold = 0.3;
constexpr double kClearlyPeriodic = 0.7;
constexpr double kAwayFromRingSemitones = 0.3;
// The differences of YIN are summed over every other sample, which the voice's pitch holds as
// well, and the lags under the range looked in over every fourth.
constexpr std::size_t kSumStep = 2;
constexpr std::size_t kShortLagStep = 4;
// The frames are looked at on this many threads beside the caller's.
constexpr std::size_t kRingHelpers = 2;

double semitonesBetween(double hz, double otherHz) {
    return 12.0 * std::log2(hz / otherHz);
}

// The sample at fractional `position`, 0 outside the recording.
double sampleAt(std::span<const float> samples, double position) {
    if (position < 0.0 || position >= static_cast<double>(samples.size() - 1)) {
        return 0.0;
    }
    const auto index = static_cast<std::size_t>(position);
    const double share = position - static_cast<double>(index);
    return samples[index] * (1.0 - share) + samples[index + 1] * share;
}

// The window about `centre` with the part that repeats after `period` samples taken away, at the
// strength that takes away most.
std::vector<double> withoutPeriod(std::span<const float> samples, double centre, std::size_t length,
                                  double period) {
    const double first = centre - static_cast<double>(length) / 2.0;
    double cross = 0.0;
    double delayed = 0.0;
    for (std::size_t n = 0; n < length; ++n) {
        const double at = first + static_cast<double>(n);
        const double earlier = sampleAt(samples, at - period);
        cross += sampleAt(samples, at) * earlier;
        delayed += earlier * earlier;
    }
    const double gain = delayed > 0.0 ? std::clamp(cross / delayed, 0.0, 1.0) : 0.0;
    std::vector<double> left(length);
    for (std::size_t n = 0; n < length; ++n) {
        const double at = first + static_cast<double>(n);
        left[n] = sampleAt(samples, at) - gain * sampleAt(samples, at - period);
    }
    return left;
}

struct Periodicity {
    double lag;
    double periodicity;
};

// YIN's estimate of the period of `signal` between `shortestLag` and `longestLag` samples.
std::optional<Periodicity> periodOf(const std::vector<double>& signal, std::size_t shortestLag,
                                    std::size_t longestLag) {
    if (longestLag + 2 >= signal.size() || shortestLag < 2) {
        return std::nullopt;
    }
    const std::size_t span = signal.size() - longestLag - 1;
    const auto differenceAt = [&signal, span](std::size_t lag) {
        double difference = 0.0;
        for (std::size_t n = 0; n < span; n += kSumStep) {
            const double step = signal[n] - signal[n + lag];
            difference += step * step;
        }
        return difference;
    };
    // The mean difference over the lags under the range is needed, not each of them: every few
    // of them stand for the rest.
    double total = 0.0;
    std::size_t lag = 1;
    for (; lag + kShortLagStep < shortestLag; lag += kShortLagStep) {
        total += differenceAt(lag) * static_cast<double>(kShortLagStep);
    }
    std::vector<double> normalised(longestLag + 2, 1.0);
    for (; lag <= longestLag + 1; ++lag) {
        const double difference = differenceAt(lag);
        total += difference;
        normalised[lag] = total > 0.0 ? difference * static_cast<double>(lag) / total : 1.0;
    }
    std::size_t best = shortestLag;
    for (lag = shortestLag; lag <= longestLag; ++lag) {
        if (normalised[lag] < kLeftDipThreshold) {
            while (lag + 1 <= longestLag && normalised[lag + 1] < normalised[lag]) {
                ++lag;
            }
            best = lag;
            break;
        }
        if (normalised[lag] < normalised[best]) {
            best = lag;
        }
    }
    // The dip's bottom between lags, from the parabola through it and its neighbours.
    const double before = normalised[best - 1];
    const double here = normalised[best];
    const double after = normalised[best + 1];
    const double curve = before - 2.0 * here + after;
    const double shift = curve > 0.0 ? std::clamp(0.5 * (before - after) / curve, -0.5, 0.5) : 0.0;
    return Periodicity{static_cast<double>(best) + shift, 1.0 - here};
}

}  // namespace

void hearVoiceUnderRing(std::span<const float> samples, int sampleRate, std::size_t frameLength,
                        const std::vector<double>& voiceDbfs,
                        const std::vector<double>& periodicity, std::vector<double>& hz) {
    const std::size_t frames = std::min({voiceDbfs.size(), periodicity.size(), hz.size()});
    const auto window = static_cast<std::size_t>(kCancelWindowSeconds * sampleRate);
    const double nearRing = std::exp2(kVoiceNearRingSemitones / 12.0);
    const std::vector<double> heard = hz;
    // The ring each frame may hold (0 where none), and the voice left under it where the frame
    // may be hearing the ring: each frame's on its own, side by side.
    std::vector<double> ringHz(frames, 0.0);
    std::vector<std::size_t> mayHearRing;
    for (std::size_t i = kNearestSourceFrames; i < frames; ++i) {
        std::optional<std::size_t> source;
        for (std::size_t k = i - std::min(i, kFarthestSourceFrames); k + kNearestSourceFrames <= i;
             ++k) {
            if (heard[k] > 0.0 && (!source || voiceDbfs[k] > voiceDbfs[*source])) {
                source = k;
            }
        }
        if (!source || voiceDbfs[i] > voiceDbfs[*source] - kUnderSourceDb) {
            continue;
        }
        ringHz[i] = heard[*source];
        if (heard[i] > 0.0
                ? std::abs(semitonesBetween(heard[i], ringHz[i])) < kVoiceNearRingSemitones
                : periodicity[i] >= kPeriodicUnpitched) {
            mayHearRing.push_back(i);
        }
    }
    std::vector<double> voiceHz(frames, 0.0);
    forEachIndexInParallel(mayHearRing.size(), kRingHelpers, [&](std::size_t k) {
        const std::size_t i = mayHearRing[k];
        const double period = sampleRate / ringHz[i];
        const double centre = static_cast<double>(i * frameLength + frameLength / 2);
        const std::optional<Periodicity> left =
            periodOf(withoutPeriod(samples, centre, window, period),
                     static_cast<std::size_t>(period / nearRing),
                     static_cast<std::size_t>(std::ceil(period * nearRing)));
        if (left && left->periodicity >= kClearlyPeriodic &&
            std::abs(semitonesBetween(sampleRate / left->lag, ringHz[i])) >=
                kAwayFromRingSemitones) {
            voiceHz[i] = sampleRate / left->lag;
        }
    });
    // Whether the frame before heard the voice under the ring, and how far from the ring.
    bool underRing = false;
    double voiceFromRing = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        if (ringHz[i] <= 0.0) {
            underRing = false;
            continue;
        }
        // Once the voice is heard away from the ring, a pitch between the two is their mix.
        const double fromRing = heard[i] > 0.0 ? semitonesBetween(heard[i], ringHz[i]) : 0.0;
        const bool atRing = heard[i] > 0.0 ? std::abs(fromRing) < kAtRingSemitones ||
                                                 (underRing && fromRing * voiceFromRing > 0.0 &&
                                                  std::abs(fromRing) < std::abs(voiceFromRing))
                                           : periodicity[i] >= kPeriodicUnpitched;
        if (!atRing) {
            underRing = false;
        } else if (voiceHz[i] > 0.0) {
            hz[i] = voiceHz[i];
            underRing = true;
            voiceFromRing = semitonesBetween(voiceHz[i], ringHz[i]);
        } else if (underRing) {
            // The voice heard away from the ring does not leap back to its pitch: the ring has
            // covered it.
            hz[i] = 0.0;
        }
    }
}

}  // namespace soe
