#include "syllable_segmenter.h"

#include <algorithm>
#include <optional>
#include <span>

namespace soe {

namespace {

constexpr int kBridgedGapMs = 50;     // a shorter unvoiced gap is a detector dropout (a creak)
constexpr int kMinNucleusMs = 60;     // a voiced stretch shorter than this is no syllable
constexpr int kMaxInitialMs = 150;    // noise before the nucleus that still belongs to it
constexpr double kSyllableDipDb = 8;  // a dip this deep parts two syllables
// Levels against the loudest frame of the recording and of each syllable, so that a quiet
// recording keeps its syllables whole and a loud one loses its echo: speech stays within
// kSpeechBelowLoudestDb of the recording's loudest frame; a syllable fades out under its peak
// by kFadeBelowPeakDb, but a voiced sound that goes on longer than kLongestFadeMs after the
// syllable fell kTailBelowPeakDb under its peak is an echo or reverb tail; a voiced initial
// (m, n, l) murmurs more than kOnsetBelowPeakDb under the vowel it leads into.
constexpr double kSpeechBelowLoudestDb = 35;
constexpr double kTailBelowPeakDb = 12;
constexpr double kFadeBelowPeakDb = 15;
constexpr int kLongestFadeMs = 120;
constexpr double kOnsetBelowPeakDb = 10;
// A voiced initial's murmur is short; a longer quiet start is the vowel's own (the low of a
// third tone).
constexpr int kLongestMurmurMs = 80;

// The level under which a frame is silence: the model's, or lower in a recording too quiet
// for it.
double speechFloor(const AudioProfile& audio, double silenceDbfs) {
    if (audio.voiceDbfs.empty()) {
        return silenceDbfs;
    }
    const double loudest = *std::max_element(audio.voiceDbfs.begin(), audio.voiceDbfs.end());
    return std::min(silenceDbfs, loudest - kSpeechBelowLoudestDb);
}

// Over a noise floor, a vowel stands out by this much, or by half the recording's range where
// that is less: babble and noise in the pauses hold no syllable. The initial before a vowel may
// lie lower, under the noise.
constexpr double kVowelAboveNoiseDb = 12;

double vowelFloor(const AudioProfile& audio, double silenceDbfs) {
    if (audio.voiceDbfs.empty()) {
        return silenceDbfs;
    }
    const double loudest = *std::max_element(audio.voiceDbfs.begin(), audio.voiceDbfs.end());
    const double noise = audio.noiseLevel();
    return std::max(speechFloor(audio, silenceDbfs),
                    noise + std::min(kVowelAboveNoiseDb, (loudest - noise) / 2.0));
}

class SyllableSegmenter {
public:
    SyllableSegmenter(const AudioProfile& audio, double silenceDbfs)
        : audio_(audio),
          floorDbfs_(speechFloor(audio, silenceDbfs)),
          vowelFloorDbfs_(vowelFloor(audio, silenceDbfs)),
          frameMs_(std::max(1, audio.frameMs)) {}

    std::vector<HeardSyllable> run() {
        for (const FrameRange& stretch : voicedStretches()) {
            splitAtDips(stretch);
        }
        for (std::size_t i = 0; i < syllables_.size(); ++i) {
            // Parted from the next at a dip, the voice went on after the syllable.
            const bool voiceGoesOn = i + 1 < syllables_.size() &&
                                     syllables_[i + 1].nucleus.first == syllables_[i].nucleus.last;
            keepSteadyPart(syllables_[i], voiceGoesOn);
        }
        addInitials();
        return std::move(syllables_);
    }

private:
    std::size_t frames(int ms) const {
        return static_cast<std::size_t>(std::max(1, ms / frameMs_));
    }
    bool isSpeech(std::size_t frame) const { return audio_.voiceDbfs[frame] > floorDbfs_; }
    bool isVoiced(std::size_t frame) const {
        return audio_.voiceDbfs[frame] > vowelFloorDbfs_ && frame < audio_.framePitchHz.size() &&
               audio_.framePitchHz[frame] > 0.0;
    }

    std::vector<FrameRange> voicedStretches() const {
        std::vector<FrameRange> stretches;
        const std::size_t count = audio_.frameDbfs.size();
        std::size_t i = 0;
        while (i < count) {
            if (!isVoiced(i)) {
                ++i;
                continue;
            }
            FrameRange stretch{i, i + 1};
            std::size_t next = i + 1;
            while (next < count && next - stretch.last <= frames(kBridgedGapMs)) {
                if (isVoiced(next)) {
                    stretch.last = next + 1;
                }
                ++next;
            }
            if (stretch.size() >= frames(kMinNucleusMs)) {
                stretches.push_back(stretch);
            }
            i = stretch.last;
        }
        return stretches;
    }

    // Parts the stretch at its deepest dip while the dip is deep against the loudest frames on
    // both sides and leaves each part long enough for a syllable.
    void splitAtDips(const FrameRange& stretch) {
        const std::size_t minimum = frames(kMinNucleusMs);
        if (stretch.size() < 2 * minimum) {
            syllables_.push_back({stretch, stretch});
            return;
        }
        const std::vector<double> level(
            audio_.voiceDbfs.begin() + static_cast<std::ptrdiff_t>(stretch.first),
            audio_.voiceDbfs.begin() + static_cast<std::ptrdiff_t>(stretch.last));
        std::vector<double> peakBefore(level.size());
        std::vector<double> peakAfter(level.size());
        for (std::size_t i = 0; i < level.size(); ++i) {
            peakBefore[i] = std::max(level[i], i > 0 ? peakBefore[i - 1] : level[i]);
        }
        for (std::size_t i = level.size(); i-- > 0;) {
            peakAfter[i] = std::max(level[i], i + 1 < level.size() ? peakAfter[i + 1] : level[i]);
        }
        std::size_t best = 0;
        double bestDepth = kSyllableDipDb;
        for (std::size_t i = minimum; i + minimum <= level.size(); ++i) {
            const double depth = std::min(peakBefore[i], peakAfter[i]) - level[i];
            if (depth >= bestDepth) {
                best = i;
                bestDepth = depth;
            }
        }
        if (best == 0) {
            syllables_.push_back({stretch, stretch});
            return;
        }
        splitAtDips({stretch.first, stretch.first + best});
        splitAtDips({stretch.first + best, stretch.last});
    }

    // Drops the tail that an echo or reverb leaves after the syllable, and starts the nucleus
    // where the vowel does: the pitch of a voiced initial's murmur is not the tone's.
    void keepSteadyPart(HeardSyllable& syllable, bool voiceGoesOn) const {
        const FrameRange voiced = syllable.nucleus;
        const std::vector<double>& level = audio_.voiceDbfs;
        const double peak =
            *std::max_element(level.begin() + static_cast<std::ptrdiff_t>(voiced.first),
                              level.begin() + static_cast<std::ptrdiff_t>(voiced.last));
        const auto endAbove = [&](double floor) {
            std::size_t end = voiced.last;
            while (end > voiced.first + 1 && level[end - 1] < floor) {
                --end;
            }
            return end;
        };
        const std::size_t loudEnd = endAbove(peak - kTailBelowPeakDb);
        const std::size_t last = voiceGoesOn || voiced.last - loudEnd > frames(kLongestFadeMs)
                                     ? loudEnd
                                     : endAbove(peak - kFadeBelowPeakDb);
        std::size_t first = voiced.first;
        while (first + 1 < last && first - voiced.first < frames(kLongestMurmurMs) &&
               level[first] < peak - kOnsetBelowPeakDb) {
            ++first;
        }
        syllable.frames = {voiced.first, last};
        syllable.nucleus = {first, last};
    }

    // The unvoiced speech right before a nucleus is its initial (s, sh, x, h and the like).
    void addInitials() {
        std::size_t previousEnd = 0;
        for (HeardSyllable& syllable : syllables_) {
            std::size_t start = syllable.frames.first;
            while (start > previousEnd && isSpeech(start - 1) &&
                   syllable.frames.first - start < frames(kMaxInitialMs)) {
                --start;
            }
            syllable.frames.first = start;
            previousEnd = syllable.frames.last;
        }
    }

    const AudioProfile& audio_;
    double floorDbfs_;
    double vowelFloorDbfs_;
    int frameMs_;
    std::vector<HeardSyllable> syllables_;
};

// A syllable longer than this many times the others' median holds two, if its level dips
// between them by at least kLeastPartingDipDb.
constexpr double kRunTogetherLength = 1.6;
constexpr double kLeastPartingDipDb = 0.2;
// Read fast, two syllables run together last hardly longer than one read slowly: a syllable
// that dips this deep between its halves holds two from this many times the others' median on.
constexpr double kDeepPartingDipDb = 5.0;
constexpr double kDeepRunTogetherLength = 1.25;

// A vowel turning into another moves the spectral envelope this far (in normalised cepstral
// units) over kTurnFrames frames each side; a held vowel or tone moves it far less.
constexpr double kLeastVowelTurn = 2.5;
constexpr std::size_t kTurnFrames = 2;
// A sound whose envelope moves less than this over its frames (see spectralSpread) is held:
// a hum or a tone, which turns nowhere.
constexpr double kLeastTurningSpread = 1.0;

// Where inside `nucleus`, at least `minimum` frames from either end, its sound changes most, if
// it changes as much as one vowel turning into another.
std::optional<std::size_t> vowelTurn(const AudioProfile& audio, const FrameRange& nucleus,
                                     std::size_t minimum) {
    if (nucleus.last > audio.frameMel.size() || nucleus.size() < 2 * minimum) {
        return std::nullopt;
    }
    const std::span<const MelSpectrum> frames =
        std::span<const MelSpectrum>(audio.frameMel).subspan(nucleus.first, nucleus.size());
    if (spectralSpread(frames, audio.channel.shape.bands) < kLeastTurningSpread) {
        return std::nullopt;
    }
    const std::vector<Cepstrum> cepstra =
        channelCepstra(frames, {audio.channel.shape.bands, MelSpectrum{}}, 1.0);
    std::optional<std::size_t> turn;
    double largest = kLeastVowelTurn;
    for (std::size_t i = std::max(minimum, kTurnFrames);
         i + std::max(minimum, kTurnFrames) <= cepstra.size(); ++i) {
        const double change = cepstralDistance(cepstra[i - kTurnFrames], cepstra[i + kTurnFrames]);
        if (change >= largest) {
            largest = change;
            turn = nucleus.first + i;
        }
    }
    return turn;
}

std::size_t medianLength(const std::vector<HeardSyllable>& heard, std::size_t except) {
    std::vector<std::size_t> lengths;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        if (i != except) {
            lengths.push_back(heard[i].nucleus.size());
        }
    }
    if (lengths.empty()) {
        return 0;
    }
    std::nth_element(lengths.begin(),
                     lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2),
                     lengths.end());
    return lengths[lengths.size() / 2];
}

}  // namespace

void partRunTogetherSyllables(const AudioProfile& audio, std::vector<HeardSyllable>& heard,
                              std::size_t expected) {
    const std::size_t minimum =
        static_cast<std::size_t>(std::max(1, kMinNucleusMs / std::max(1, audio.frameMs)));
    while (!heard.empty() && heard.size() < expected) {
        const auto longest = std::max_element(heard.begin(), heard.end(),
                                              [](const HeardSyllable& a, const HeardSyllable& b) {
                                                  return a.nucleus.size() < b.nucleus.size();
                                              });
        const FrameRange nucleus = longest->nucleus;
        const std::size_t others =
            medianLength(heard, static_cast<std::size_t>(longest - heard.begin()));
        if (nucleus.size() < 2 * minimum) {
            return;
        }
        std::size_t at = nucleus.first + minimum;
        for (std::size_t i = at; i + minimum <= nucleus.last && i < audio.voiceDbfs.size(); ++i) {
            if (audio.voiceDbfs[i] < audio.voiceDbfs[at]) {
                at = i;
            }
        }
        const auto peak = [&audio](std::size_t from, std::size_t to) {
            return *std::max_element(audio.voiceDbfs.begin() + static_cast<std::ptrdiff_t>(from),
                                     audio.voiceDbfs.begin() + static_cast<std::ptrdiff_t>(to));
        };
        const double dip =
            std::min(peak(nucleus.first, at), peak(at, nucleus.last)) - audio.voiceDbfs[at];
        const double holdsTwoFrom =
            dip >= kDeepPartingDipDb ? kDeepRunTogetherLength : kRunTogetherLength;
        if (static_cast<double>(nucleus.size()) < holdsTwoFrom * static_cast<double>(others)) {
            return;
        }
        // A held tone has no dip at all, nor does its sound change: it stays one syllable,
        // however many the text holds. A glide that runs on without a dip turns its vowel.
        if (dip < kLeastPartingDipDb) {
            const std::optional<std::size_t> turn = vowelTurn(audio, nucleus, minimum);
            if (!turn) {
                return;
            }
            at = *turn;
        }
        HeardSyllable second{{at, longest->frames.last}, {at, nucleus.last}};
        longest->frames.last = at;
        longest->nucleus.last = at;
        heard.insert(longest + 1, second);
    }
}

void addUnpitchedSyllables(const AudioProfile& audio, std::vector<HeardSyllable>& heard,
                           std::size_t expected, double silenceDbfs) {
    const double floor = vowelFloor(audio, silenceDbfs);
    const std::size_t minimum =
        static_cast<std::size_t>(std::max(1, kMinNucleusMs / std::max(1, audio.frameMs)));
    // Without a syllable pitched, loud sound is noise, not speech.
    while (!heard.empty() && heard.size() < expected) {
        std::vector<bool> free(audio.voiceDbfs.size(), true);
        for (const HeardSyllable& syllable : heard) {
            for (std::size_t i = syllable.frames.first; i < syllable.frames.last && i < free.size();
                 ++i) {
                free[i] = false;
            }
        }
        // The longest loud run outside every syllable heard.
        FrameRange longest;
        for (std::size_t i = 0; i < free.size();) {
            FrameRange run{i, i};
            while (run.last < free.size() && free[run.last] && audio.voiceDbfs[run.last] > floor) {
                ++run.last;
            }
            if (run.size() > longest.size()) {
                longest = run;
            }
            i = std::max(run.last, i + 1);
        }
        if (longest.size() < minimum) {
            return;
        }
        const auto at = std::find_if(heard.begin(), heard.end(), [&](const HeardSyllable& h) {
            return h.frames.first >= longest.last;
        });
        heard.insert(at, {longest, longest});
    }
}

std::vector<HeardSyllable> segmentSyllables(const AudioProfile& audio, double silenceDbfs) {
    return SyllableSegmenter(audio, silenceDbfs).run();
}

}  // namespace soe
