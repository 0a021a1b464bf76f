#include "pitch_contour.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <span>

namespace soe {

namespace {

constexpr double kOctave = 12.0;
// Farther from the utterance's median than this, a value is the detector's octave slip.
constexpr double kHighestAboveMedian = 8.0;
constexpr double kLowestBelowMedian = 10.0;
// Farther from its syllable's median than this, a value is the detector locked onto a harmonic
// (or, in an echo, onto another syllable's pitch): a tone moves less within one syllable.
constexpr double kFarthestFromSyllable = 5.0;
// Only a clearly periodic frame far from the median is an octave slip: in a less periodic one
// (a creak, the band of a telephone) the detector has as likely locked onto another harmonic,
// which no octave puts right.
constexpr double kClearPeriodicity = 0.5;
// The onset of a contour moves from the initial to the tone's own course; its edges are the
// first and last fifth.
constexpr double kStepOnsetShare = 0.1;
constexpr std::size_t kStepEdgeParts = 5;
// A syllable's length counts its frames this near its loudest: noise under it and the ring of
// a room after it, which the segmenter may count to the syllable, stay out.
constexpr double kLoudBelowPeakDb = 9.0;
// In a ringing room, a nucleus's frames this far under its loudest, after it, are the room's
// echo of the pitch that came before.
constexpr double kEchoBelowPeakDb = 12.0;
// Where the voice stops under a room's ring, the ring's pitch and the voice's last one meet in
// a frame that is hardly periodic, after which the pitch heads back to the one the syllable
// held at its loudest, which the ring carries. The voice moving on under the ring meets it too,
// but its pitch heads on away. Only a frame this far under the loudest marks either: the loud
// voice's own creak does not. Nor does a voice that is hardly periodic itself (an old one).
constexpr double kRingOnsetPeriodicity = 0.55;
constexpr double kRingOnsetBelowPeakDb = 6.0;
constexpr std::size_t kRingOnsetFrames = 5;
constexpr double kClearVoicePeriodicity = 0.8;
// Once the ring has taken over a quiet frame, it is less periodic than a clear voice, and
// within this of the pitch the syllable held at its loudest.
constexpr double kRingPeriodicity = 0.88;
constexpr double kRingPitchSemitones = 0.5;
constexpr std::size_t kRingFrames = 5;
// A syllable this far under the loudest heard is quiet: another voice's, unless at the reader's
// pitch.
constexpr double kFaintBelowLoudestDb = 12.0;
// A syllable between these under the loudest heard is quieter than the reader's syllables are:
// their own quiet one, a room's ring of one or another voice. Farther under, a blip is a
// crumb of a syllable that came apart, no one's.
constexpr double kQuietBelowLoudestDb = 10.0;
constexpr double kCrumbBelowLoudestDb = 24.0;
// Where more syllables are heard than the text holds, the reader's are the loudest: one this far
// under the quietest of as many loudest ones as the text holds is another voice's.
constexpr double kUnderTheReadersDb = 3.0;
// Another voice speaks this far from the reader's pitch, at least.
constexpr double kOtherVoiceSemitones = 2.0;
// The range between these shares of all pitch values: not the outliers at either end.
constexpr double kRangeLowShare = 0.05;
constexpr double kRangeHighShare = 0.95;
// In a ringing room the echo of a syllable's longer-held pitch outlasts the syllable: in the
// second half of its contour the pitch turns back to it from one frame to the next, farther
// than a tone moves (a fourth tone falls on as fast, but does not turn). A hall rings so long
// that its ring is measured as noise: a noisy channel may be one.
constexpr double kEchoJumpSemitones = 1.0;
constexpr std::size_t kEchoTurnFrames = 3;
// The echo's pitch lies this near the first half's, in semitones.
constexpr double kEchoAtHeld = 0.5;
// Where a rise stops under a hall's ring, the ring carries the pitch back, frame by frame, toward
// the one the syllable held before it: a rise of this many semitones over that pitch (a level
// voice's bumps stay under it), followed to the end by a fall back over this share of it, ends
// at its top. A fourth tone's fall goes on under the held pitch.
constexpr double kRingReturnRise = 1.0;
constexpr double kRingReturnShare = 0.5;
// A voice's pitch moves from one frame to the next by less than this, in semitones, even in a
// quick fourth tone: a farther jump leaves one voice for another (babble around the reader) or
// the detector for a harmonic.
constexpr double kVoiceJumpSemitones = 1.5;
// How much a voice wavers by the median bend of its pitch from frame to frame, in semitones
// (after the detector's octave slips are put right): a steady voice's tones bend less than the
// first, an old voice's flutter more than the second. A wavering voice wanders by itself by
// kWaveringWobble semitones, a steady one by none.
constexpr double kSteadyBend = 0.3;
constexpr double kWaveringBend = 0.8;
constexpr double kWaveringWobble = 0.8;
// Noise that the channel is not trusted through at all bends a level pitch by this much.
constexpr double kNoisyBend = 0.4;

double semitones(double hz) {
    return kOctave * std::log2(hz / 100.0);
}

double quantile(std::vector<double> values, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

double meanBetween(std::vector<double>::const_iterator from,
                   std::vector<double>::const_iterator to) {
    return std::accumulate(from, to, 0.0) / static_cast<double>(to - from);
}

// A median over five frames: one or two frames of a wrong estimate disappear.
std::vector<double> medianSmoothed(const std::vector<double>& values) {
    std::vector<double> smoothed(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t from = i >= 2 ? i - 2 : 0;
        const std::size_t to = std::min(values.size(), i + 3);
        std::vector<double> window(values.begin() + static_cast<std::ptrdiff_t>(from),
                                   values.begin() + static_cast<std::ptrdiff_t>(to));
        std::nth_element(window.begin(),
                         window.begin() + static_cast<std::ptrdiff_t>(window.size() / 2),
                         window.end());
        smoothed[i] = window[window.size() / 2];
    }
    return smoothed;
}

// The loudest level of a syllable and how many of its frames come near it; none without frames.
struct SyllableLoudness {
    double peakDbfs = -std::numeric_limits<double>::infinity();
    std::size_t loudFrames = 0;
};

std::size_t loudFramesOf(std::span<const double> levels, double peakDbfs) {
    return static_cast<std::size_t>(std::ranges::count_if(
        levels, [peakDbfs](double level) { return level > peakDbfs - kLoudBelowPeakDb; }));
}

// The voice's level in each of `frames` the recording holds.
std::span<const double> levelsOf(const AudioProfile& audio, const FrameRange& frames) {
    const std::size_t last = std::min(frames.last, audio.voiceDbfs.size());
    if (frames.first >= last) {
        return {};
    }
    return std::span(audio.voiceDbfs).subspan(frames.first, last - frames.first);
}

SyllableLoudness loudnessOf(std::span<const double> levels) {
    if (levels.empty()) {
        return {};
    }
    const double peak = std::ranges::max(levels);
    return {peak, loudFramesOf(levels, peak)};
}

// How far, in semitones, a pitch lies from `heldHz`, an octave slip of the detector aside.
double awayFrom(double hz, double heldHz) {
    return std::abs(std::remainder(semitones(hz) - semitones(heldHz), kOctave));
}

// Whether the ring takes over at frame `at`: it is hardly periodic, and the pitch of the frames
// after it is nearer `heldHz` than the one before it. Ring and voice may take turns in those
// frames: most of them tell.
bool ringTakesOver(const AudioProfile& audio, std::size_t at, std::size_t end, double heldHz) {
    const std::vector<double>& hz = audio.tonePitchHz();
    if (at == 0 || hz[at] <= 0.0 || hz[at - 1] <= 0.0 ||
        audio.framePeriodicity[at] >= kRingOnsetPeriodicity) {
        return false;
    }
    std::vector<double> after;
    for (std::size_t i = at + 1; i < end && after.size() < kRingOnsetFrames; ++i) {
        if (hz[i] > 0.0) {
            after.push_back(awayFrom(hz[i], heldHz));
        }
    }
    return !after.empty() && quantile(after, 0.5) < awayFrom(hz[at - 1], heldHz);
}

// Whether the loud frames of [first, end), near `peakDbfs`, are clearly periodic: only where
// the voice is does a hardly periodic frame tell where the ring meets it.
bool clearlyPeriodicVoice(const AudioProfile& audio, std::size_t first, std::size_t end,
                          double peakDbfs) {
    std::vector<double> loud;
    for (std::size_t i = first; i < end; ++i) {
        if (audio.voiceDbfs[i] > peakDbfs - kLoudBelowPeakDb) {
            loud.push_back(audio.framePeriodicity[i]);
        }
    }
    return !loud.empty() && quantile(loud, 0.5) >= kClearVoicePeriodicity;
}

// Where a nucleus ends before the room's echo takes over, its loudest frame and the pitch the
// ring holds (0 where the ring is not told from the voice by it).
struct EchoFreeNucleus {
    std::size_t end = 0;
    std::size_t peak = 0;
    double peakDbfs = 0.0;
    double heldHz = 0.0;
};

// In a room that rings, or on a noisy line (a hall rings so long that its ring is measured as
// noise, and a rising tone's ring holds its end level), the nucleus ends at the first frame
// after its loudest that has died away far under it, or where the ring takes over from the
// voice.
EchoFreeNucleus echoFreeNucleus(const AudioProfile& audio, const FrameRange& nucleus) {
    const std::size_t last = std::min(nucleus.last, audio.voiceDbfs.size());
    if (audio.channel.roomTrust * audio.channel.noiseTrust >= 1.0 || nucleus.first >= last) {
        return {.end = last};
    }
    const auto from = audio.voiceDbfs.begin() + static_cast<std::ptrdiff_t>(nucleus.first);
    const auto to = audio.voiceDbfs.begin() + static_cast<std::ptrdiff_t>(last);
    const auto loudest = std::max_element(from, to);
    const std::size_t peak = static_cast<std::size_t>(loudest - audio.voiceDbfs.begin());
    const std::size_t pitched =
        std::min({last, audio.tonePitchHz().size(), audio.framePeriodicity.size()});
    const double heldHz =
        peak < pitched && clearlyPeriodicVoice(audio, nucleus.first, pitched, *loudest)
            ? audio.tonePitchHz()[peak]
            : 0.0;
    for (std::size_t i = peak; i < last; ++i) {
        const double under = *loudest - audio.voiceDbfs[i];
        if (under > kEchoBelowPeakDb || (under > kRingOnsetBelowPeakDb && heldHz > 0.0 &&
                                         i < pitched && ringTakesOver(audio, i, pitched, heldHz))) {
            return {i, peak, *loudest, heldHz};
        }
    }
    return {last, peak, *loudest, heldHz};
}

// A frame of the ring, not of the voice: after the loudest, quiet, less periodic than the voice
// and at the pitch the ring holds.
bool isRingFrame(const AudioProfile& audio, const EchoFreeNucleus& nucleus, std::size_t i) {
    return nucleus.heldHz > 0.0 && i > nucleus.peak && i < audio.framePeriodicity.size() &&
           nucleus.peakDbfs - audio.voiceDbfs[i] > kRingOnsetBelowPeakDb &&
           audio.framePeriodicity[i] < kRingPeriodicity &&
           awayFrom(audio.tonePitchHz()[i], nucleus.heldHz) < kRingPitchSemitones;
}

// Where the voice's pitch is last heard before the ring's frames alone follow: under the ring
// the voice's own pitch is lost, and the ring's would hold a rise or a fall level. Ring frames
// that the voice's pitch comes out of again stay: the voice went on under them. Only in a room
// that rings or on a noisy line (a hall's ring may be measured as noise), and only a ring that
// outlasts the voice: a few quiet frames at the held pitch are as likely the voice's own quiet
// end in noise.
std::size_t lastVoiceFrame(const AudioProfile& audio, const EchoFreeNucleus& nucleus,
                           std::size_t first) {
    const std::size_t end = std::min(nucleus.end, audio.tonePitchHz().size());
    if (audio.channel.roomTrust * audio.channel.noiseTrust >= 1.0) {
        return end;
    }
    std::size_t voiceEnd = end;
    std::size_t ringFrames = 0;
    while (voiceEnd > first && (audio.tonePitchHz()[voiceEnd - 1] <= 0.0 ||
                                isRingFrame(audio, nucleus, voiceEnd - 1))) {
        ringFrames += audio.tonePitchHz()[voiceEnd - 1] > 0.0 ? 1 : 0;
        --voiceEnd;
    }
    return ringFrames >= kRingFrames ? voiceEnd : end;
}

struct FramePitch {
    double semitones;
    double periodicity;
};

// The frame's pitch an octave or more up or down, near the utterance's median; none when it
// is far off and not clearly periodic.
std::optional<double> nearMedian(const FramePitch& frame, double median) {
    double value = frame.semitones;
    const bool far = value > median + kHighestAboveMedian || value < median - kLowestBelowMedian;
    if (far && frame.periodicity < kClearPeriodicity) {
        return std::nullopt;
    }
    while (value > median + kHighestAboveMedian) {
        value -= kOctave;
    }
    while (value < median - kLowestBelowMedian) {
        value += kOctave;
    }
    return value;
}

// The level the reader's syllables reach: the peak of the quietest of the `textSyllables`
// loudest heard; none (minus infinity) where no more are heard than the text holds.
double readersLevel(std::vector<double> peaks, std::size_t textSyllables) {
    if (textSyllables == 0 || peaks.size() <= textSyllables) {
        return -std::numeric_limits<double>::infinity();
    }
    const auto at = peaks.begin() + static_cast<std::ptrdiff_t>(textSyllables - 1);
    std::nth_element(peaks.begin(), at, peaks.end(), std::greater<>());
    return *at;
}

// Marks the syllables of another voice: far under the loudest syllable heard and pitched away
// from the reader's, whose syllables are the loud ones. A quiet syllable at the reader's pitch is
// the reader's own, however faint.
void markOtherVoices(const std::vector<double>& peaks, std::size_t textSyllables,
                     std::vector<SyllableContour>& syllables) {
    const double loudest = *std::max_element(peaks.begin(), peaks.end());
    const double readers = readersLevel(peaks, textSyllables);
    const auto quiet = [&](std::size_t k) { return peaks[k] < loudest - kFaintBelowLoudestDb; };
    std::vector<double> readersPitches;
    for (std::size_t k = 0; k < syllables.size(); ++k) {
        if (!quiet(k)) {
            readersPitches.insert(readersPitches.end(), syllables[k].semitones.begin(),
                                  syllables[k].semitones.end());
        }
    }
    if (readersPitches.empty()) {
        return;
    }
    const double readersPitch = quantile(readersPitches, 0.5);
    for (std::size_t k = 0; k < syllables.size(); ++k) {
        const std::vector<double>& own = syllables[k].semitones;
        // A text of one syllable loses none to a crumb: its syllable is the loudest heard.
        const bool crumb = peaks[k] < loudest - kCrumbBelowLoudestDb && textSyllables != 1;
        syllables[k].quiet = (peaks[k] < loudest - kQuietBelowLoudestDb ||
                              peaks[k] < readers - kUnderTheReadersDb) &&
                             !crumb;
        syllables[k].faint = quiet(k) && !own.empty() &&
                             std::abs(quantile(own, 0.5) - readersPitch) > kOtherVoiceSemitones;
    }
}

// How far the voice wanders by itself, from the bends of its syllables' contours.
double wobbleOf(const std::vector<SyllableContour>& syllables) {
    std::vector<double> bends;
    for (const SyllableContour& syllable : syllables) {
        const std::vector<double>& values = syllable.semitones;
        for (std::size_t i = 1; i + 1 < values.size(); ++i) {
            bends.push_back(std::abs(values[i + 1] - 2.0 * values[i] + values[i - 1]));
        }
    }
    if (bends.empty()) {
        return 0.0;
    }
    const double bend = quantile(std::move(bends), 0.5);
    return kWaveringWobble *
           std::clamp((bend - kSteadyBend) / (kWaveringBend - kSteadyBend), 0.0, 1.0);
}

// The longest run of the contour that moves without a jump: where other voices may be heard,
// the reader's voice, which holds most of the nucleus, without the pitch of a voice heard around
// its edges or in a gap of it.
void keepLongestSteadyRun(std::vector<double>& semitones) {
    std::size_t bestFrom = 0;
    std::size_t bestTo = 0;
    std::size_t from = 0;
    for (std::size_t i = 1; i <= semitones.size(); ++i) {
        if (i == semitones.size() ||
            std::abs(semitones[i] - semitones[i - 1]) > kVoiceJumpSemitones) {
            if (i - from > bestTo - bestFrom) {
                bestFrom = from;
                bestTo = i;
            }
            from = i;
        }
    }
    if (bestTo - bestFrom < semitones.size()) {
        semitones = std::vector<double>(semitones.begin() + static_cast<std::ptrdiff_t>(bestFrom),
                                        semitones.begin() + static_cast<std::ptrdiff_t>(bestTo));
    }
}

// The contour up to its last frame that the voice's pitch could have moved to: a voice that
// stops in a creak leaves the detector a frame far off its pitch, which would sound as a fall
// or a rise to the end (an old voice's lone third tone often ends so). Two such frames the
// median makes one pitch; only a leap twice as far as a voice's tells them from a low voice's
// step up at the end of a rise.
void endBeforeFinalLeap(std::vector<double>& semitones) {
    const auto leapsAt = [&semitones](std::size_t at, double jump) {
        return std::abs(semitones[at] - semitones[at - 1]) > jump;
    };
    while (semitones.size() > 2 && leapsAt(semitones.size() - 1, kVoiceJumpSemitones)) {
        semitones.pop_back();
    }
    if (semitones.size() > 3 && leapsAt(semitones.size() - 2, 2.0 * kVoiceJumpSemitones)) {
        semitones.resize(semitones.size() - 2);
        endBeforeFinalLeap(semitones);
    }
}

// The pitch the first half of a contour holds (of at least two values): the one a room's echo
// carries on.
double heldPitch(const std::vector<double>& semitones) {
    const auto half = semitones.begin() + static_cast<std::ptrdiff_t>(semitones.size() / 2);
    return quantile(std::vector<double>(semitones.begin(), half), 0.5);
}

// The contour up to where, in its second half, the pitch turns back to the echo; all of it
// where it turns nowhere. The echo holds the pitch of the first half: a leap away from that is
// the voice going on (a rise after a dip), not its echo.
void endBeforeEchoJump(std::vector<double>& semitones) {
    if (semitones.size() < 2) {
        return;
    }
    const double held = heldPitch(semitones);
    for (std::size_t i = semitones.size() / 2 + 1; i < semitones.size(); ++i) {
        const double jump = semitones[i] - semitones[i - 1];
        const double before =
            semitones[i - 1] - semitones[i - 1 - std::min(i - 1, kEchoTurnFrames)];
        const bool towardHeld = std::abs(semitones[i] - held) < std::abs(semitones[i - 1] - held);
        // Where the voice stops, the echo's pitch follows it at once and holds to the end.
        const bool heldToTheEnd =
            std::all_of(semitones.begin() + static_cast<std::ptrdiff_t>(i), semitones.end(),
                        [held](double value) { return std::abs(value - held) < kEchoAtHeld; });
        if (std::abs(jump) > kEchoJumpSemitones && (jump * before < 0.0 || heldToTheEnd) &&
            towardHeld) {
            semitones.resize(i);
            return;
        }
    }
}

// The contour up to the top of a rise in its second half, where the pitch falls from there to
// the end back toward the first half's; all of it elsewhere.
void endBeforeRingReturn(std::vector<double>& semitones) {
    if (semitones.size() < 2) {
        return;
    }
    const double held = heldPitch(semitones);
    const auto top = std::max_element(
        semitones.begin() + static_cast<std::ptrdiff_t>(semitones.size() / 2), semitones.end());
    const double rise = *top - held;
    const double fallBack = *top - semitones.back();
    if (rise >= kRingReturnRise && fallBack >= kRingReturnShare * rise &&
        semitones.back() > held - kEchoAtHeld &&
        std::is_sorted(top, semitones.end(), std::greater<>())) {
        semitones.erase(top + 1, semitones.end());
    }
}

// The pitches a hall's ring carries on from a syllable into the next: the one it ended on and
// the one it held longest.
struct RingBefore {
    double end;
    double held;

    bool carries(double value) const {
        return std::abs(value - end) < kEchoAtHeld || std::abs(value - held) < kEchoAtHeld;
    }
};

// The contour from where, in its first half, its pitch leaps away from the ring of the syllable
// before, which it held up to there; all of it elsewhere.
void startAfterRingBefore(std::vector<double>& semitones, const RingBefore& ring) {
    for (std::size_t i = 1; i <= semitones.size() / 2 && ring.carries(semitones[i - 1]); ++i) {
        if (std::abs(semitones[i] - semitones[i - 1]) > kEchoJumpSemitones) {
            semitones.erase(semitones.begin(), semitones.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// The contour up to where, in its second half, its pitch leaps to the ring of the syllable
// before and holds there to the end; all of it elsewhere.
void endBeforeRingBefore(std::vector<double>& semitones, const RingBefore& ring) {
    for (std::size_t i = semitones.size() / 2 + 1; i < semitones.size(); ++i) {
        if (std::abs(semitones[i] - semitones[i - 1]) > kEchoJumpSemitones &&
            std::all_of(semitones.begin() + static_cast<std::ptrdiff_t>(i), semitones.end(),
                        [&ring](double value) { return ring.carries(value); })) {
            semitones.resize(i);
            return;
        }
    }
}

}  // namespace

UtterancePitch utterancePitch(const AudioProfile& audio, const std::vector<HeardSyllable>& heard,
                              std::size_t textSyllables) {
    UtterancePitch pitch;
    std::vector<std::vector<FramePitch>> frames;
    std::vector<double> all;
    std::vector<std::size_t> lengths;
    std::vector<double> peaks;
    for (const HeardSyllable& syllable : heard) {
        std::vector<FramePitch>& voiced = frames.emplace_back();
        const std::size_t end =
            lastVoiceFrame(audio, echoFreeNucleus(audio, syllable.nucleus), syllable.nucleus.first);
        for (std::size_t i = syllable.nucleus.first; i < end; ++i) {
            if (audio.tonePitchHz()[i] > 0.0) {
                const double periodicity =
                    i < audio.framePeriodicity.size() ? audio.framePeriodicity[i] : 1.0;
                voiced.push_back({semitones(audio.tonePitchHz()[i]), periodicity});
                all.push_back(voiced.back().semitones);
            }
        }
        lengths.push_back(syllable.nucleus.size());
        const std::span<const double> levels = levelsOf(audio, syllable.frames);
        const SyllableLoudness loudness = loudnessOf(levels);
        SyllableContour& contour = pitch.syllables.emplace_back();
        contour.frames = loudness.loudFrames;
        contour.levelsDbfs.assign(levels.begin(), levels.end());
        peaks.push_back(loudness.peakDbfs);
    }
    if (all.empty()) {
        return pitch;
    }
    const double median = quantile(all, 0.5);
    all.clear();
    for (std::size_t k = 0; k < heard.size(); ++k) {
        SyllableContour& contour = pitch.syllables[k];
        for (const FramePitch& frame : frames[k]) {
            if (const std::optional<double> value = nearMedian(frame, median)) {
                contour.semitones.push_back(*value);
            }
        }
        if (!contour.semitones.empty()) {
            const double syllableMedian = quantile(contour.semitones, 0.5);
            std::erase_if(contour.semitones, [syllableMedian](double value) {
                return std::abs(value - syllableMedian) > kFarthestFromSyllable;
            });
        }
    }
    pitch.range.wobble = wobbleOf(pitch.syllables);
    pitch.range.noiseBend = kNoisyBend * (1.0 - audio.channel.noiseTrust);
    // Where the room rings as long as a hall, the voice is heard under the ring, and the
    // noise the ring is measured as carries the reader's own pitch, no other voice's: only
    // pauses that carry voices tell of them there.
    const bool hallRings = !audio.voicePitchUnderRingHz.empty();
    for (std::size_t k = 0; k < heard.size(); ++k) {
        SyllableContour& contour = pitch.syllables[k];
        contour.semitones = medianSmoothed(contour.semitones);
        endBeforeFinalLeap(contour.semitones);
        if ((audio.channel.noiseTrust < 1.0 && !hallRings) || audio.channel.voicesAround()) {
            keepLongestSteadyRun(contour.semitones);
        }
        if (audio.channel.roomTrust * audio.channel.noiseTrust < 1.0) {
            endBeforeEchoJump(contour.semitones);
        }
        if (hallRings) {
            endBeforeRingReturn(contour.semitones);
        }
        // A hall's ring carries a syllable's pitch into the next one's onset, until that one's
        // voice leaps away from it, and takes over again where that voice fades.
        if (hallRings && k > 0 && !pitch.syllables[k - 1].semitones.empty()) {
            const std::vector<double>& before = pitch.syllables[k - 1].semitones;
            const RingBefore ring{before.back(), quantile(before, 0.5)};
            startAfterRingBefore(contour.semitones, ring);
            endBeforeRingBefore(contour.semitones, ring);
        }
    }
    markOtherVoices(peaks, textSyllables, pitch.syllables);
    // Against the longer of the syllables read next to it, not the utterance's median: a neutral
    // syllable is short against the syllable of its word, and a word of two holds no median. A
    // neighbour far quieter than it is babble or an echo, as long as it happens to last.
    const auto besideIt = [&peaks](std::size_t i, std::size_t neighbour) {
        return peaks[neighbour] >= peaks[i] - kFaintBelowLoudestDb;
    };
    for (std::size_t i = 0; i < pitch.syllables.size(); ++i) {
        std::size_t neighbour = 0;
        if (i > 0 && besideIt(i, i - 1)) {
            neighbour = std::max(neighbour, lengths[i - 1]);
        }
        if (i + 1 < lengths.size() && besideIt(i, i + 1)) {
            neighbour = std::max(neighbour, lengths[i + 1]);
        }
        pitch.syllables[i].relativeLength =
            neighbour == 0
                ? 1.0
                : std::min(1.0, static_cast<double>(lengths[i]) / static_cast<double>(neighbour));
    }
    // The range is that of the reader's loud syllables: another voice in the room, often pitched
    // far above, would leave the reader's level tones at the bottom of it.
    all.clear();
    std::size_t readers = 0;
    for (const SyllableContour& contour : pitch.syllables) {
        if (!contour.faint && !contour.quiet) {
            all.insert(all.end(), contour.semitones.begin(), contour.semitones.end());
            ++readers;
        }
    }
    if (readers >= 2 && !all.empty()) {
        pitch.range.low = quantile(all, kRangeLowShare);
        pitch.range.span = quantile(all, kRangeHighShare) - pitch.range.low;
    }
    return pitch;
}

std::optional<ToneStep> toneStep(const SyllableContour& before, const SyllableContour& syllable) {
    const std::vector<double>& previous = before.semitones;
    const std::vector<double>& own = syllable.semitones;
    if (previous.empty() || own.size() < 2 || before.frames == 0 || syllable.frames == 0) {
        return std::nullopt;
    }
    const auto edgeOf = [](const std::vector<double>& values) {
        return std::max<std::ptrdiff_t>(
            1, static_cast<std::ptrdiff_t>(values.size() / kStepEdgeParts));
    };
    const double from = meanBetween(previous.end() - edgeOf(previous), previous.end());
    const auto onset = own.begin() + static_cast<std::ptrdiff_t>(kStepOnsetShare *
                                                                 static_cast<double>(own.size()));
    ToneStep step{.start = meanBetween(onset, onset + edgeOf(own)) - from,
                  .end = meanBetween(own.end() - edgeOf(own), own.end()) - from,
                  .length = std::log(static_cast<double>(syllable.frames) /
                                     static_cast<double>(before.frames))};
    if (!before.levelsDbfs.empty() && !syllable.levelsDbfs.empty()) {
        const double louder =
            std::max(std::ranges::max(before.levelsDbfs), std::ranges::max(syllable.levelsDbfs));
        const auto loudFrames = [louder](std::span<const double> levels) {
            return static_cast<double>(std::max<std::size_t>(1, loudFramesOf(levels, louder)));
        };
        step.lengthAgainstLouder =
            std::log(loudFrames(syllable.levelsDbfs) / loudFrames(before.levelsDbfs));
    }
    return step;
}

}  // namespace soe
