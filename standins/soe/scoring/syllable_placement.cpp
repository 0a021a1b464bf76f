#include "syllable_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "pitch_contour.h"
#include "tone_step_templates.h"

namespace soe {

namespace {

constexpr double kReadVoicedShare = 0.3;  // less voiced than this and the slot was not read
constexpr double kQuietExtraDb = 4.0;

class SyllablePlacer {
public:
    SyllablePlacer(const std::vector<ExpectedSyllable>& expected, const AudioProfile& audio,
                   const EngineModel& model, FrameRange voicedSpan)
        : expected_(expected),
          audio_(audio),
          model_(model),
          span_(voicedSpan),
          places_(expected.size()) {}

    std::vector<SyllablePlace> run() {
        if (model_.isChinese()) {
            placeHeardSyllables();
        } else {
            placeEvenSlots();
        }
        return std::move(places_);
    }

private:
    bool isVoiced(std::size_t frame) const { return audio_.frameDbfs[frame] > model_.silenceDbfs; }

    void placeEvenSlots() {
        const std::size_t count = places_.size();
        const std::size_t length = span_.size();
        for (std::size_t index = 0; index < count; ++index) {
            SyllablePlace& place = places_[index];
            place.frames = {span_.first + index * length / count,
                            span_.first + (index + 1) * length / count};
            std::size_t voiced = 0;
            for (std::size_t i = place.frames.first; i < place.frames.last; ++i) {
                voiced += isVoiced(i) ? 1 : 0;
            }
            place.read = place.frames.size() > 0 &&
                         static_cast<double>(voiced) >=
                             kReadVoicedShare * static_cast<double>(place.frames.size());
        }
    }

    void placeHeardSyllables() {
        std::vector<HeardSyllable> heard = segmentSyllables(audio_, model_.silenceDbfs);
        partRunTogetherSyllables(audio_, heard, expected_.size());
        addUnpitchedSyllables(audio_, heard, expected_.size(), model_.silenceDbfs);
        const UtterancePitch pitch = utterancePitch(audio_, heard, expected_.size());
        std::vector<ToneJudgement> tones;
        std::vector<Prominence> prominence;
        for (const SyllableContour& contour : pitch.syllables) {
            tones.push_back(classifyTone(contour, pitch.range, std::nullopt));
            prominence.push_back(contour.faint   ? Prominence::OtherVoice
                                 : contour.quiet ? Prominence::Quiet
                                                 : Prominence::Loud);
        }
        const SyllableAlignment alignment =
            alignSyllables(expected_, tones, prominence, roomForLostSyllables(heard));
        for (std::size_t i = 0; i < places_.size(); ++i) {
            SyllablePlace& place = places_[i];
            place.extrasNear = alignment.extrasAt[i];
            if (const auto at = alignment.heardOf[i]) {
                place.read = true;
                place.frames = heard[*at].frames;
                const std::optional<int> before = toneBefore(i, alignment, heard);
                place.heardTone = before ? toneAfter(i, *at, *before, pitch) : tones[*at];
            }
        }
        placeLostSyllables();
        countQuietExtras(heard, alignment);
    }

    // The extra syllables after each place whose peak lies kQuietExtraDb or more under the
    // quietest peak of the syllables read.
    void countQuietExtras(const std::vector<HeardSyllable>& heard,
                          const SyllableAlignment& alignment) {
        const auto peak = [this](const FrameRange& frames) {
            double loudest = -std::numeric_limits<double>::infinity();
            for (std::size_t i = frames.first; i < frames.last && i < audio_.voiceDbfs.size();
                 ++i) {
                loudest = std::max(loudest, audio_.voiceDbfs[i]);
            }
            return loudest;
        };
        double quietestRead = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k < heard.size(); ++k) {
            if (!alignment.extra[k]) {
                quietestRead = std::min(quietestRead, peak(heard[k].frames));
            }
        }
        std::size_t place = 0;
        for (std::size_t k = 0; k < heard.size(); ++k) {
            while (place + 1 < places_.size() && places_[place + 1].read &&
                   places_[place + 1].frames.first <= heard[k].frames.first) {
                ++place;
            }
            if (alignment.extra[k] && peak(heard[k].frames) <= quietestRead - kQuietExtraDb &&
                !places_.empty()) {
                ++places_[place].quietExtrasNear;
            }
        }
    }

    // The tone of heard syllable `at`, read as reference syllable `i` right after one in tone
    // `before`. A neutral syllable is heard by how it follows that one, against how the
    // renderings of the two do: its own contour may be as level and long as a full tone's.
    ToneJudgement toneAfter(std::size_t i, std::size_t at, int before,
                            const UtterancePitch& pitch) const {
        if (expected_[i].tone == 0) {
            const std::optional<ToneStep> step =
                toneStep(pitch.syllables[at - 1], pitch.syllables[at]);
            const std::shared_ptr<const ToneStepTemplates> templates =
                step ? toneStepTemplates({{expected_[i - 1].pinyin, before}, expected_[i].pinyin},
                                         StepMeasurement(model_, audio_.sampleRate))
                     : nullptr;
            // A hall's ring holds each syllable's level up as it dies away, the last one's
            // longest, with nothing after it to cut it short: the lengths tell nothing there.
            const bool byLength = audio_.voicePitchUnderRingHz.empty();
            if (const std::optional<ToneJudgement> judgement =
                    templates
                        ? classifyToneStep(*step, *templates, 0, audio_.channel.trust, byLength)
                        : std::nullopt) {
                return *judgement;
            }
        }
        return classifyTone(pitch.syllables[at], pitch.range, before);
    }

    // The tone the text gives the syllable before reference syllable `i`, when that one was read
    // just before it, with no pause between: the height of a neutral tone follows it.
    std::optional<int> toneBefore(std::size_t i, const SyllableAlignment& alignment,
                                  const std::vector<HeardSyllable>& heard) const {
        const std::optional<std::size_t> at = alignment.heardOf[i];
        if (i == 0 || !at || *at == 0 || alignment.heardOf[i - 1] != *at - 1) {
            return std::nullopt;
        }
        const std::size_t gap =
            heard[*at].frames.first - std::min(heard[*at].frames.first, heard[*at - 1].frames.last);
        if (static_cast<int64_t>(gap) * audio_.frameMs >= model_.minPauseMs) {
            return std::nullopt;
        }
        return expected_[i - 1].tone;
    }

    // Where the silence between two heard syllables (or before the first, after the last) is
    // long enough for one of their typical length.
    std::vector<bool> roomForLostSyllables(const std::vector<HeardSyllable>& heard) const {
        std::vector<std::size_t> lengths;
        for (const HeardSyllable& syllable : heard) {
            lengths.push_back(syllable.frames.size());
        }
        std::sort(lengths.begin(), lengths.end());
        const std::size_t typical = lengths.empty() ? 0 : lengths[lengths.size() / 2];
        std::vector<bool> room;
        std::size_t previousEnd = 0;
        for (const HeardSyllable& syllable : heard) {
            room.push_back(syllable.frames.first - std::min(previousEnd, syllable.frames.first) >
                           typical);
            previousEnd = syllable.frames.last;
        }
        room.push_back(audio_.frameDbfs.size() - std::min(previousEnd, audio_.frameDbfs.size()) >
                       typical);
        return room;
    }

    // A lost syllable takes its share of the time between the syllables read around it.
    void placeLostSyllables() {
        std::size_t i = 0;
        while (i < places_.size()) {
            if (places_[i].read) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < places_.size() && !places_[end].read) {
                ++end;
            }
            const std::size_t from = i > 0 ? places_[i - 1].frames.last : span_.first;
            const std::size_t to =
                std::max(from, end < places_.size() ? places_[end].frames.first : span_.last);
            const std::size_t count = end - i;
            for (std::size_t k = 0; k < count; ++k) {
                places_[i + k].frames = {from + k * (to - from) / count,
                                         from + (k + 1) * (to - from) / count};
            }
            i = end;
        }
    }

    const std::vector<ExpectedSyllable>& expected_;
    const AudioProfile& audio_;
    const EngineModel& model_;
    FrameRange span_;
    std::vector<SyllablePlace> places_;
};

}  // namespace

std::vector<SyllablePlace> placeSyllables(const std::vector<ExpectedSyllable>& expected,
                                          const AudioProfile& audio, const EngineModel& model,
                                          FrameRange voicedSpan) {
    return SyllablePlacer(expected, audio, model, voicedSpan).run();
}

}  // namespace soe
