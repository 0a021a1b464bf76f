#include "syllable_identity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "frication_shape.h"
#include "fricative_onset.h"
#include "reference_text.h"
#include "spoken_syllable.h"
#include "syllable_rivals.h"

namespace soe {

namespace {

// Mean frame distances: a reading in another voice than the renderings' stays near them, speech
// of another language or a hum is far from them.
constexpr double kNearDistance = 2.5;
constexpr double kFarDistance = 3.8;
constexpr double kMisreadDistance = 3.2;
// The same characters read in another Chinese language lie no farther from the renderings
// than a voice unlike theirs, but many of their syllables are nearest to unrelated ones.
constexpr double kOtherLanguageDistance = 2.6;
// A voice unlike the renderings' lies as far from one syllable as another language does from
// several: a text of one syllable is none of it only farther.
constexpr double kMisreadOneSyllable = 3.45;
// A sound whose spectrum moves less than this over its frames (see spectralSpread) is a hum or
// a held tone, not a syllable.
constexpr double kSteadySpread = 1.0;
// A rival this much nearer (as a share of its distance) leaves no doubt about the part.
constexpr double kClearMargin = 0.25;
// A rival nearer by less than this share of the clear margin says nothing: voices differ more.
constexpr double kDoubtShare = 0.1;
// Evidence for a rival under this, after weighing it by how near the reading is and how good
// the channel, fails nothing.
constexpr double kLeastEvidence = 0.12;
// The evidence a syllable of another place or vowel than the expected one needs to fail a part.
constexpr double kLeastOtherEvidence = 0.6;
// A pass is drawn towards the pass mark the less the reading and channel tell, but keeps this
// share of its height: a reading nearer its own syllable still scores it higher.
constexpr double kLeastPassShare = 0.5;
constexpr double kMisreadShare = 0.4;  // of its score that a part of a misread syllable keeps
// A channel trusted less than this cannot tell that a reading far from every syllable was none.
constexpr double kLeastTrustForFar = 0.8;
// Speech played backwards lies nearer the text read backwards than forwards, by more than this
// share of the distance; a reading of the text lies far nearer it forwards.
constexpr double kBackwardsMargin = 0.05;
// The same characters read in Cantonese lie nearer its reading of them than the text's, by more
// than this share of the distance on a clear channel.
constexpr double kCantoneseMargin = 0.2;
// A syllable shorter than this share of a text's mean syllable was cut, not read.
constexpr double kLeastSyllableShare = 0.5;
// Vocal tracts shorter or longer than the renderings' voices, and recordings shifted in pitch:
// the renderings are compared in the warp nearest to the speaker, fitted on this many syllables.
constexpr std::array<double, 5> kWarpFactors{0.8, 0.89, 1.0, 1.12, 1.25};
constexpr std::size_t kWarpFitSyllables = 12;

// The part of a syllable its initial is told in, and the part its final is told in: the
// initial's frames and the vowel's onset; the vowel and its ending (the nasal of an, ang).
constexpr double kSyllableOnsetShare = 0.5;
constexpr double kSyllableRhymeShare = 0.6;
// How much the distance between the fricatives heard and spoken adds to the initial's.
constexpr double kFricationWeight = 0.3;
// How much the distance between what the initials heard and spoken raise over the line's noise
// adds to it when a pass is graded, on a line whose noise leaves no trust in its level; none on
// a quiet line.
constexpr double kOverNoiseWeight = 1.0;
// How much the distance between what the frames before the vowel add to the line's noise, heard
// and spoken, adds to the initial's when a pass of f or h is graded.
constexpr double kFricativeOnsetWeight = 1.5;
// The first two formants lie under this in every voice; above it voices differ in ways a warp
// of the whole tract does not follow (an old voice's upper formants sink further).
constexpr double kLowerFormantsHz = 2500.0;
// The evidence that the other nasal was said shrinks as it falls behind in the lower formants,
// to none this far behind (a tenth of its distance there), however near it comes over all the
// formants: a cliff there would let the last bit of a recording turn the verdict.
constexpr double kContradictingLead = 0.4;

// A reading's distances to one rendering: over the whole syllable, and for each part the mean
// of that and the distance over the part it is told in (the whole alone blurs a short initial
// into the vowel; the part alone swings with where the syllable was cut).
struct Distances {
    double whole = std::numeric_limits<double>::infinity();
    double onset = std::numeric_limits<double>::infinity();
    double rhyme = std::numeric_limits<double>::infinity();
    double frication = std::numeric_limits<double>::infinity();
    double overNoise = 0.0;       // weighed already by how much the line's noise hides
    double fricativeOnset = 0.0;  // of f or h only: it tells them apart, not others

    double initialPart() const { return 0.5 * (whole + onset) + kFricationWeight * frication; }
    // What an initial adds to the noise it lies under is too faint to show that a rival was
    // said: it tells which of two the reading is nearer, and fails nothing.
    double initialPartToGrade() const {
        return initialPart() + kOverNoiseWeight * overNoise +
               kFricativeOnsetWeight * fricativeOnset;
    }
    double finalPart() const { return 0.5 * (whole + rhyme); }
};

using Part = double (Distances::*)() const;

// How a part is measured: to decide whether a rival was said, and to grade a pass.
struct PartMeasure {
    Part decides;
    Part grades;
};
constexpr PartMeasure kInitialMeasure{&Distances::initialPart, &Distances::initialPartToGrade};
constexpr PartMeasure kFinalMeasure{&Distances::finalPart, &Distances::finalPart};

struct Nearest {
    Distances distances;
    std::string pinyin;

    double distance() const { return distances.whole; }
};

std::span<const Cepstrum> onsetOf(std::span<const Cepstrum> frames) {
    return frames.first(std::max<std::size_t>(
        1, static_cast<std::size_t>(kSyllableOnsetShare * static_cast<double>(frames.size()))));
}

std::span<const Cepstrum> rhymeOf(std::span<const Cepstrum> frames) {
    return frames.last(std::max<std::size_t>(
        1, static_cast<std::size_t>(kSyllableRhymeShare * static_cast<double>(frames.size()))));
}

// A frame under this many times the line's noise, as heard there, holds nothing the noise
// leaves to tell.
constexpr double kAudibleOverNoise = 2.0;

// How many frames `frames` start with that, scaled by `gain` with `shape.noise` added (as
// channelCepstra takes them), stay under kAudibleOverNoise times `lineNoise` over the shape's
// bands.
std::size_t leadUnderNoise(std::span<const MelSpectrum> frames, const ChannelShape& shape,
                           double gain, const MelSpectrum& lineNoise) {
    const std::size_t bands = std::min(shape.bands, kMelBands);
    const auto audible = [&](const MelSpectrum& frame) {
        double heard = 0.0;
        double noise = 0.0;
        for (std::size_t b = 0; b < bands; ++b) {
            heard += gain * frame[b] + shape.noise[b];
            noise += lineNoise[b];
        }
        return heard > kAudibleOverNoise * noise;
    };
    return static_cast<std::size_t>(std::find_if(frames.begin(), frames.end(), audible) -
                                    frames.begin());
}

// The distances of one reading to espeak-ng's syllables in the expected tone, in the nearer of
// its voices, each rendering put through the reading's channel and level.
class SyllableJudge {
public:
    SyllableJudge(std::span<const MelSpectrum> heard, int tone, int sampleRate,
                  std::size_t frameLength, const HeardChannel& channel,
                  const std::vector<double>& warp)
        : heard_(channelCepstra(heard, {channel.shape.bands, MelSpectrum{}}, 1.0)),
          heardLower_(channelCepstra(heard, {lowerBands(channel, sampleRate), MelSpectrum{}}, 1.0)),
          heardFrication_(fricationShape(heard, {channel.shape.bands, MelSpectrum{}}, 1.0,
                                         sampleRate, channel.shape.noise)),
          speechEnergy_(std::max(0.0, meanEnergy(heard, channel.shape.bands) -
                                          bandSum(channel.shape.noise, channel.shape.bands))),
          heardLead_(leadUnderNoise(heard, {channel.shape.bands, MelSpectrum{}}, 1.0,
                                    channel.shape.noise)),
          tone_(tone),
          sampleRate_(sampleRate),
          frameLength_(frameLength),
          channel_(channel),
          warp_(warp),
          heardOverNoise_(levelOverNoise(heard, {channel.shape.bands, MelSpectrum{}}, 1.0,
                                         heardLead_, sampleRate, channel.shape.noise)),
          heardOnset_(fricativeOnset(heard, {channel.shape.bands, MelSpectrum{}}, 1.0, sampleRate,
                                     channel.shape.noise)) {}

    // Measured once for each syllable: a judgement asks again for the expected syllable's and
    // the heard initial's.
    std::optional<Distances> distanceTo(const std::string& pinyin) const {
        const auto known = measured_.find(pinyin);
        if (known != measured_.end()) {
            return known->second;
        }
        return measured_.emplace(pinyin, measure(pinyin)).first->second;
    }

    // The distance over the whole syllable alone: distanceTo's `whole`, for a part of its work.
    double wholeDistanceTo(const SpokenSyllable& spoken) const {
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t voice = 0; voice < spoken.size() && !heard_.empty(); ++voice) {
            const std::vector<Cepstrum> rendering =
                cepstraAtReading(spoken[voice], factorOf(voice));
            if (!rendering.empty()) {
                nearest = std::min(nearest, warpedDistance(heard_, rendering));
            }
        }
        return nearest;
    }

    // The whole-syllable distance to the nearest of `candidates`, without the parts and the
    // frication distanceTo measures besides.
    double nearestWhole(const std::vector<std::string>& candidates) const {
        double nearest = std::numeric_limits<double>::infinity();
        for (const std::string& candidate : candidates) {
            const std::shared_ptr<const SpokenSyllable> spoken =
                spokenSyllable({candidate, tone_}, sampleRate_, frameLength_);
            if (spoken) {
                nearest = std::min(nearest, wholeDistanceTo(*spoken));
            }
        }
        return nearest;
    }

    // The whole-syllable distance to the nearest of `candidates` in each voice warped by each
    // factor.
    std::vector<std::array<double, kWarpFactors.size()>> warpDistances(
        const std::vector<std::string>& candidates) const {
        std::vector<std::array<double, kWarpFactors.size()>> distances;
        if (heard_.empty()) {
            return distances;
        }
        for (const std::string& pinyin : candidates) {
            const std::shared_ptr<const SpokenSyllable> spoken =
                spokenSyllable({pinyin, tone_}, sampleRate_, frameLength_);
            if (!spoken) {
                continue;
            }
            for (std::size_t voice = 0; voice < spoken->size(); ++voice) {
                if (distances.size() <= voice) {
                    distances.emplace_back().fill(std::numeric_limits<double>::infinity());
                }
                for (std::size_t f = 0; f < kWarpFactors.size(); ++f) {
                    distances[voice][f] =
                        std::min(distances[voice][f],
                                 warpedDistance(
                                     heard_, cepstraAtReading((*spoken)[voice], kWarpFactors[f])));
                }
            }
        }
        return distances;
    }

    // The distance of the final from `pinyin`'s over the lower formants alone, as finalPart
    // measures it over all of them.
    double finalInLowerFormants(const std::string& pinyin) const {
        const std::shared_ptr<const SpokenSyllable> spoken =
            spokenSyllable({pinyin, tone_}, sampleRate_, frameLength_);
        double nearest = std::numeric_limits<double>::infinity();
        if (!spoken || heardLower_.empty()) {
            return nearest;
        }
        const ChannelShape lower{lowerBands(channel_, sampleRate_), channel_.shape.noise};
        for (std::size_t voice = 0; voice < spoken->size(); ++voice) {
            const auto [frames, gain] = atReading((*spoken)[voice], factorOf(voice));
            const std::vector<Cepstrum> rendering = channelCepstra(frames, lower, gain);
            nearest =
                std::min(nearest, 0.5 * (warpedDistance(heardLower_, rendering) +
                                         warpedDistance(rhymeOf(heardLower_), rhymeOf(rendering))));
        }
        return nearest;
    }

    // The candidate nearest in `part`.
    Nearest nearest(const std::vector<std::string>& candidates, Part part) const {
        Nearest best;
        for (const std::string& candidate : candidates) {
            const Distances distances = distanceTo(candidate).value_or(Distances{});
            if ((distances.*part)() < (best.distances.*part)()) {
                best = {distances, candidate};
            }
        }
        return best;
    }

private:
    double factorOf(std::size_t voice) const { return voice < warp_.size() ? warp_[voice] : 1.0; }

    std::optional<Distances> measure(const std::string& pinyin) const {
        const std::shared_ptr<const SpokenSyllable> spoken =
            spokenSyllable({pinyin, tone_}, sampleRate_, frameLength_);
        if (!spoken) {
            return std::nullopt;
        }
        Distances nearest;
        if (heard_.empty()) {
            return nearest;
        }
        double overNoise = std::numeric_limits<double>::infinity();
        const std::string initial = splitSyllable(pinyin).initial;
        const bool labialOrVelar = initial == "f" || initial == "h";
        double onset = std::numeric_limits<double>::infinity();
        for (std::size_t voice = 0; voice < spoken->size(); ++voice) {
            const Rendering through =
                renderedThrough((*spoken)[voice], factorOf(voice), labialOrVelar);
            const std::vector<Cepstrum>& rendering = through.cepstra;
            if (rendering.empty()) {
                continue;
            }
            nearest.frication =
                std::min(nearest.frication, fricationDistance(heardFrication_, through.frication));
            overNoise =
                std::min(overNoise, levelOverNoiseDistance(heardOverNoise_, through.overNoise));
            if (labialOrVelar) {
                onset = std::min(onset, fricativeOnsetDistance(heardOnset_, through.onset));
            }
            nearest.whole = std::min(nearest.whole, warpedDistance(heard_, rendering));
            nearest.onset =
                std::min(nearest.onset, warpedDistance(onsetOf(heard_), onsetOf(rendering)));
            nearest.rhyme =
                std::min(nearest.rhyme, warpedDistance(rhymeOf(heard_), rhymeOf(rendering)));
        }
        // Noise hides a faint initial the more, the less its level can be trusted.
        if (std::isfinite(overNoise)) {
            nearest.overNoise = (1.0 - channel_.noiseTrust) * overNoise;
        }
        if (std::isfinite(onset)) {
            nearest.fricativeOnset = onset;
        }
        return nearest;
    }

    struct Rendering {
        std::vector<Cepstrum> cepstra;
        std::optional<FricationShape> frication;
        LevelOverNoise overNoise;
        std::optional<FricativeOnset> onset;
    };

    // A voice's rendering warped by `factor` at the reading's level, with as long a stretch of
    // the line's noise before it as the reading was heard with: in noise the reading is taken
    // from where its noise starts, and a rendering whose initial happens to be that long would
    // otherwise lie nearer than the one said. Frames and their gain.
    std::pair<std::vector<MelSpectrum>, double> atReading(const std::vector<MelSpectrum>& voice,
                                                          double factor) const {
        std::vector<MelSpectrum> warped = warpedSpectra(voice, factor, sampleRate_);
        const double gain = gainFor(warped);
        const std::size_t lead = leadUnderNoise(warped, channel_.shape, gain, channel_.shape.noise);
        if (heardLead_ > lead) {
            warped.insert(warped.begin(), heardLead_ - lead, MelSpectrum{});
        }
        return {std::move(warped), gain};
    }

    // A voice's rendering warped by `factor` and put through the reading's channel and level;
    // the frames before its vowel only `withFricativeOnset` (they tell f from h alone).
    Rendering renderedThrough(const std::vector<MelSpectrum>& voice, double factor,
                              bool withFricativeOnset) const {
        const auto [frames, gain] = atReading(voice, factor);
        const std::size_t lead = std::max(
            heardLead_, leadUnderNoise(frames, channel_.shape, gain, channel_.shape.noise));
        return {
            channelCepstra(frames, channel_.shape, gain),
            fricationShape(frames, channel_.shape, gain, sampleRate_, channel_.shape.noise),
            levelOverNoise(frames, channel_.shape, gain, lead, sampleRate_, channel_.shape.noise),
            withFricativeOnset
                ? fricativeOnset(frames, channel_.shape, gain, sampleRate_, channel_.shape.noise)
                : std::nullopt};
    }

    // The cepstra alone of renderedThrough's rendering.
    std::vector<Cepstrum> cepstraAtReading(const std::vector<MelSpectrum>& voice,
                                           double factor) const {
        const auto [frames, gain] = atReading(voice, factor);
        return channelCepstra(frames, channel_.shape, gain);
    }

    // The gain that brings a rendering to the reading's level.
    double gainFor(std::span<const MelSpectrum> rendering) const {
        const double energy = meanEnergy(rendering, channel_.shape.bands);
        return energy > 0.0 ? speechEnergy_ / energy : 1.0;
    }

    // The bands under the lower formants' limit, of those the channel carries.
    static std::size_t lowerBands(const HeardChannel& channel, int sampleRate) {
        const std::array<double, kMelBands> edges = melBandEdges(sampleRate);
        const auto under =
            static_cast<std::size_t>(std::find_if(edges.begin(), edges.end(),
                                                  [](double hz) { return hz > kLowerFormantsHz; }) -
                                     edges.begin());
        return std::min(channel.shape.bands, under);
    }

    static double bandSum(const MelSpectrum& frame, std::size_t bands) {
        double sum = 0.0;
        for (std::size_t b = 0; b < bands && b < kMelBands; ++b) {
            sum += frame[b];
        }
        return sum;
    }
    static double meanEnergy(std::span<const MelSpectrum> frames, std::size_t bands) {
        double sum = 0.0;
        for (const MelSpectrum& frame : frames) {
            sum += bandSum(frame, bands);
        }
        return frames.empty() ? 0.0 : sum / static_cast<double>(frames.size());
    }

    std::vector<Cepstrum> heard_;
    std::vector<Cepstrum> heardLower_;
    std::optional<FricationShape> heardFrication_;
    double speechEnergy_;
    std::size_t heardLead_;  // frames before the syllable rises above the line's noise
    int tone_;
    int sampleRate_;
    std::size_t frameLength_;
    const HeardChannel& channel_;
    const std::vector<double>& warp_;  // by rendering voice
    LevelOverNoise heardOverNoise_;
    std::optional<FricativeOnset> heardOnset_;
    mutable std::map<std::string, std::optional<Distances>> measured_;  // by pinyin
};

// How much the rival is nearer than the expected syllable, from -1 (clearly farther) to 1
// (clearly nearer).
double rivalLead(double own, double rival) {
    const double margin = std::isinf(rival) ? -1.0 : (own - rival) / std::max(rival, 1e-9);
    return std::clamp(margin / kClearMargin, -1.0, 1.0);
}

// The weight of a rival's lead as evidence that it was said: none within the doubt, and only
// as much as the reading and the channel can show.
double rivalEvidence(double lead, double trust) {
    return std::max(0.0, (lead - kDoubtShare) / (1.0 - kDoubtShare)) * trust;
}

// The rivals a part is told from: the syllable learners confuse it with, and the nearest of the
// syllables of another place or vowel.
struct PartRivals {
    Nearest partner;
    Nearest other;
};

// A part's distance and its rivals' in one warp of the speaker.
struct PartView {
    Distances own;
    PartRivals rivals;
};

// A part judged against its rivals: the rival shown to have been said, if one was, and its score.
struct PartJudgement {
    int score = 0;
    std::optional<Nearest> heard;  // the rival said; nullopt when the part passed
};

// 60 to 100 when no rival is shown to have been said, higher the clearer the expected syllable
// leads (a rival a little nearer still passes); 10 to 59 when one is. A syllable of another
// place or vowel counts only on strong evidence: a nasal lost in noise or a fricative muffled
// by the line brings a reading nearer to one of them without anyone having said it.
// Whether a rival was said is decided in `decided`, the warp that favours the expected syllable;
// a pass is graded in `graded`, the warp fitted evenly. The partner's lead counts as evidence by
// `partnerShare`, 0 to 1: as far as what else was measured bears it out.
PartJudgement judgePart(const PartView& decided, const PartView& graded, PartMeasure measure,
                        double trust, double partnerShare) {
    const Part part = measure.decides;
    const double own = (decided.own.*part)();
    const PartRivals& rivals = decided.rivals;
    const double partnerEvidence =
        partnerShare * rivalEvidence(rivalLead(own, (rivals.partner.distances.*part)()), trust);
    const double otherEvidence =
        rivalEvidence(rivalLead(own, (rivals.other.distances.*part)()), trust);
    const bool partnerSaid = partnerEvidence >= kLeastEvidence;
    const bool otherSaid = otherEvidence >= kLeastOtherEvidence;
    if (partnerSaid || otherSaid) {
        const bool partnerFirst = partnerSaid && (!otherSaid || partnerEvidence >= otherEvidence);
        const double evidence = partnerFirst ? partnerEvidence : otherEvidence;
        return {static_cast<int>(std::round(59.0 - 49.0 * evidence)),
                partnerFirst ? rivals.partner : rivals.other};
    }
    // The score says how clearly the reading is the expected syllable and not the one learners
    // confuse it with: against a syllable of another place, nearer in both readings of a pair,
    // the two would score alike.
    const Part grades = measure.grades;
    const PartRivals& even = graded.rivals;
    const double rival = even.partner.pinyin.empty() ? (even.other.distances.*grades)()
                                                     : (even.partner.distances.*grades)();
    return {passScore(rivalLead((graded.own.*grades)(), rival), trust), std::nullopt};
}

// The distance of a reading from a rendering over the whole syllable; infinite without one.
double wholeDistance(std::span<const MelSpectrum> heard,
                     const std::shared_ptr<const SpokenSyllable>& spoken, int sampleRate,
                     std::size_t frameLength, const HeardChannel& channel,
                     const SpeakerWarp& warp) {
    if (!spoken) {
        return std::numeric_limits<double>::infinity();
    }
    // The tone picks no rendering here: `spoken` is the one compared.
    return SyllableJudge(heard, 0, sampleRate, frameLength, channel, warp.factors)
        .wholeDistanceTo(*spoken);
}

}  // namespace

double warpedDistance(std::span<const Cepstrum> heard, std::span<const Cepstrum> spoken) {
    const std::size_t rows = heard.size();
    const std::size_t columns = spoken.size();
    if (rows == 0 || columns == 0) {
        return std::numeric_limits<double>::infinity();
    }
    // Symmetric steps: a diagonal step counts its frame distance twice, so that every path
    // weighs rows + columns and their means compare.
    const double none = std::numeric_limits<double>::infinity();
    std::vector<double> previous(columns + 1, none);
    std::vector<double> current(columns + 1, none);
    previous[0] = 0.0;
    for (std::size_t i = 1; i <= rows; ++i) {
        current[0] = none;
        for (std::size_t j = 1; j <= columns; ++j) {
            const double d = cepstralDistance(heard[i - 1], spoken[j - 1]);
            current[j] = std::min({previous[j] + d, current[j - 1] + d, previous[j - 1] + 2.0 * d});
        }
        std::swap(previous, current);
    }
    return previous[columns] / static_cast<double>(rows + columns);
}

std::optional<SyllableIdentity> identifySyllable(std::span<const MelSpectrum> heard,
                                                 const Reading& expected, int sampleRate,
                                                 std::size_t frameLength,
                                                 const HeardChannel& channel,
                                                 const SpeakerWarp& warp) {
    const SyllableJudge judge(heard, expected.tone, sampleRate, frameLength, channel, warp.factors);
    const SyllableJudge evenJudge(heard, expected.tone, sampleRate, frameLength, channel,
                                  warp.evenFactors);
    const std::optional<Distances> own = judge.distanceTo(expected.pinyin);
    if (!own) {
        return std::nullopt;
    }
    const SyllableRivals rivals = syllableRivals(expected.pinyin);
    const SyllableParts parts = splitSyllable(expected.pinyin);
    const double closeness =
        std::clamp((kFarDistance - own->whole) / (kFarDistance - kNearDistance), 0.0, 1.0);
    const double trust = closeness * channel.trust;
    // A part's views in both warps: its distance from `pinyin` and its rivals'; one view where
    // the warps agree.
    const bool oneWarp = warp.factors == warp.evenFactors;
    const auto views = [&](const std::string& pinyin, const std::vector<std::string>& partners,
                           const std::vector<std::string>& others, PartMeasure measure) {
        const auto view = [&](const SyllableJudge& in) {
            return PartView{
                in.distanceTo(pinyin).value_or(Distances{}),
                {in.nearest(partners, measure.decides), in.nearest(others, measure.decides)}};
        };
        PartView decided = view(judge);
        PartView graded = oneWarp ? decided : view(evenJudge);
        return std::pair{std::move(decided), std::move(graded)};
    };
    const auto [initialDecided, initialGraded] =
        views(expected.pinyin, rivals.initial, rivals.otherInitial, kInitialMeasure);
    const PartJudgement initial =
        judgePart(initialDecided, initialGraded, kInitialMeasure, trust, 1.0);
    // The final is told after the initial heard: the vowel of "si" is not that of "shi".
    const Nearest heardInitial = initial.heard.value_or(Nearest{*own, expected.pinyin});
    const SyllableRivals heardRivals = syllableRivals(heardInitial.pinyin);
    const auto [finalDecided, finalGraded] =
        views(heardInitial.pinyin, heardRivals.finalPart, heardRivals.otherFinal, kFinalMeasure);
    PartJudgement final = judgePart(finalDecided, finalGraded, kFinalMeasure, trust, 1.0);
    // The nasal learners swap shows it was said only as far as the lower formants agree: above
    // them voices differ more than a nasal's place does (an old voice's upper ones sink), and a
    // rival nearer there alone is no evidence.
    if (final.heard && final.heard->pinyin == finalDecided.rivals.partner.pinyin) {
        const double lowerLead = rivalLead(judge.finalInLowerFormants(heardInitial.pinyin),
                                           judge.finalInLowerFormants(final.heard->pinyin));
        final = judgePart(finalDecided, finalGraded, kFinalMeasure, trust,
                          std::clamp(1.0 + lowerLead / kContradictingLead, 0.0, 1.0));
    }
    SyllableIdentity identity;
    identity.initialScore = initial.score;
    identity.finalScore = final.score;
    const Nearest& heardSyllable = final.heard.value_or(heardInitial);
    const double nearest = std::min(heardInitial.distance(), heardSyllable.distance());
    const double unrelated = judge.nearestWhole(rivals.unrelated);
    identity.distance = own->whole;
    identity.misread = spectralSpread(heard, channel.shape.bands) < kSteadySpread ||
                       rivalEvidence(rivalLead(nearest, unrelated), trust) >= kLeastEvidence ||
                       (initial.heard && final.heard);
    if (identity.misread) {
        markMisread(identity);
        return identity;
    }
    identity.heardInitial = splitSyllable(heardInitial.pinyin).initial;
    identity.heardFinal =
        final.heard ? splitSyllable(final.heard->pinyin).finalPart : parts.finalPart;
    return identity;
}

int passScore(double lead, double trust) {
    const double weight = kLeastPassShare + (1.0 - kLeastPassShare) * trust;
    // Steepest near an even lead: on a poor line the readings of a pair differ by a percent or
    // two, which whole points would round away.
    const double shaped = std::copysign(std::sqrt(std::abs(lead)), lead);
    return static_cast<int>(std::round(60.0 + 20.0 * (1.0 - shaped) * weight));
}

void markMisread(SyllableIdentity& identity) {
    // Scaled, not capped: a reading nearer to one syllable than another still says so.
    identity.initialScore = static_cast<int>(std::round(kMisreadShare * identity.initialScore));
    identity.finalScore = static_cast<int>(std::round(kMisreadShare * identity.finalScore));
    identity.heardInitial.clear();
    identity.heardFinal.clear();
    identity.misread = true;
}

double backwardsDistance(std::span<const MelSpectrum> heard, const Reading& reading, int sampleRate,
                         std::size_t frameLength, const HeardChannel& channel,
                         const SpeakerWarp& warp) {
    const std::vector<MelSpectrum> backwards(heard.rbegin(), heard.rend());
    return wholeDistance(backwards, spokenSyllable(reading, sampleRate, frameLength), sampleRate,
                         frameLength, channel, warp);
}

double cantoneseDistance(std::span<const MelSpectrum> heard, const std::string& characters,
                         int sampleRate, std::size_t frameLength, const HeardChannel& channel,
                         const SpeakerWarp& warp) {
    return wholeDistance(heard, spokenInCantonese(characters, sampleRate, frameLength), sampleRate,
                         frameLength, channel, warp);
}

bool farFromText(const std::vector<TextDistances>& syllables, const HeardChannel& channel,
                 bool otherSpeech) {
    double forwards = 0.0;
    double backwards = 0.0;
    double cantonese = 0.0;
    std::size_t frames = 0;
    for (const TextDistances& syllable : syllables) {
        forwards += syllable.forwards;
        backwards += syllable.backwards;
        cantonese += syllable.cantonese;
        frames += syllable.frames;
    }
    if (syllables.empty() || !std::isfinite(forwards) || otherSpeech) {
        return false;
    }
    // Noise and a narrow band draw every rendering as near as any other: the poorer the channel,
    // the clearer the lead must be.
    const double cantoneseMargin = kCantoneseMargin / std::max(channel.trust, kCantoneseMargin);
    if (backwards < (1.0 - kBackwardsMargin) * forwards ||
        cantonese < (1.0 - cantoneseMargin) * forwards) {
        return true;
    }
    if (channel.trust < kLeastTrustForFar) {
        return false;
    }
    const double mean = forwards / static_cast<double>(syllables.size());
    if (syllables.size() == 1) {
        return mean >= kMisreadOneSyllable;
    }
    // Glides run into the syllables beside them (yi1 yuan4), which lie far from their own
    // however well read: a text of several is none of it only where one of them was misread,
    // and not one squeezed into a sliver of the time its syllables take, cut where a glide was
    // taken into the syllable beside it.
    const double leastFrames =
        kLeastSyllableShare * static_cast<double>(frames) / static_cast<double>(syllables.size());
    const auto misread = static_cast<std::size_t>(std::count_if(
        syllables.begin(), syllables.end(), [leastFrames](const TextDistances& syllable) {
            return syllable.misread && static_cast<double>(syllable.frames) >= leastFrames;
        }));
    return misread > 0 && (mean >= kMisreadDistance ||
                           (2 * misread >= syllables.size() && mean >= kOtherLanguageDistance));
}

SpeakerWarp fitSpeakerWarp(const std::vector<ReadSyllable>& read, int sampleRate,
                           std::size_t frameLength, const HeardChannel& channel) {
    const std::vector<double> unwarped;
    using ByFactor = std::array<double, kWarpFactors.size()>;
    std::vector<ByFactor> expectedSums;
    std::vector<ByFactor> evenSums;
    // A reading far from every warp (a cut syllable) says nothing of the speaker.
    const auto add = [](std::vector<ByFactor>& sums, const std::vector<ByFactor>& distances) {
        sums.resize(std::max(sums.size(), distances.size()));
        for (std::size_t voice = 0; voice < distances.size(); ++voice) {
            for (std::size_t f = 0; f < kWarpFactors.size(); ++f) {
                sums[voice][f] += std::isfinite(distances[voice][f]) ? distances[voice][f] : 0.0;
            }
        }
    };
    for (std::size_t k = 0; k < read.size() && k < kWarpFitSyllables; ++k) {
        const SyllableJudge judge(read[k].heard, read[k].expected.tone, sampleRate, frameLength,
                                  channel, unwarped);
        const SyllableRivals rivals = syllableRivals(read[k].expected.pinyin);
        std::vector<std::string> pair = rivals.initial;
        pair.insert(pair.end(), rivals.finalPart.begin(), rivals.finalPart.end());
        const std::vector<ByFactor> expected = judge.warpDistances({read[k].expected.pinyin});
        std::vector<ByFactor> nearest = judge.warpDistances(pair);
        ByFactor none{};
        none.fill(std::numeric_limits<double>::infinity());
        nearest.resize(std::max(nearest.size(), expected.size()), none);
        for (std::size_t voice = 0; voice < expected.size(); ++voice) {
            for (std::size_t f = 0; f < kWarpFactors.size(); ++f) {
                nearest[voice][f] = std::min(nearest[voice][f], expected[voice][f]);
            }
        }
        add(expectedSums, expected);
        add(evenSums, nearest);
    }
    const auto fitted = [](const std::vector<ByFactor>& sums) {
        std::vector<double> factors;
        for (const ByFactor& byFactor : sums) {
            factors.push_back(kWarpFactors[static_cast<std::size_t>(
                std::min_element(byFactor.begin(), byFactor.end()) - byFactor.begin())]);
        }
        return factors;
    };
    return {fitted(expectedSums), fitted(evenSums)};
}

std::vector<Reading> comparedSyllables(const Reading& expected) {
    const SyllableRivals rivals = syllableRivals(expected.pinyin);
    std::vector<std::string> all{expected.pinyin};
    const auto add = [&all](const std::vector<std::string>& more) {
        all.insert(all.end(), more.begin(), more.end());
    };
    add(rivals.initial);
    add(rivals.finalPart);
    add(rivals.otherInitial);
    add(rivals.otherFinal);
    add(rivals.unrelated);
    // The final is told after the initial heard, which may be any initial rival.
    for (const std::vector<std::string>* initialRivals : {&rivals.initial, &rivals.otherInitial}) {
        for (const std::string& initialRival : *initialRivals) {
            const SyllableRivals heard = syllableRivals(initialRival);
            add(heard.finalPart);
            add(heard.otherFinal);
        }
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    std::vector<Reading> readings;
    for (std::string& pinyin : all) {
        readings.push_back({std::move(pinyin), expected.tone});
    }
    return readings;
}

}  // namespace soe
