#include "utterance_scorer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "parallel_indices.h"
#include "spoken_syllable.h"
#include "syllable_identity.h"
#include "syllable_placement.h"
#include "tone_step_templates.h"

namespace soe {

namespace {

using nlohmann::json;

constexpr int kPassScore = 60;
constexpr std::size_t kScoringHelpers = 3;  // threads beside the caller's that judge syllables
constexpr int kExtraSyllablePenalty = 15;   // off the initial and final next to an extra syllable
// In noise, babble or an echo the segmenter hears syllables nobody read: an extra syllable
// costs nothing where the noise and room are trusted up to the first, its full penalty from
// the second on. A narrow band adds no syllables.
constexpr double kExtrasUntrustedBelow = 0.4;
constexpr double kExtrasTrustedFrom = 0.8;
// A misread syllable's tone counts this much of a full one in its overall score; its tone score
// keeps what the pitch showed (the tone may be right on the wrong syllable), unless the
// recording was none of the text, a hum or another language, where no tone was read at all.
constexpr double kMisreadToneShare = 0.5;
// Voices around the reader hide a syllable's parts as noise of their level does not.
constexpr double kOtherVoicesTrust = 0.5;
// Noise with a pitch this clear in the reader's pauses is voices; a silent line's pauses, far
// under the speech, have a pitch of nothing but the codec's residue.
constexpr double kVoicedPauses = 0.3;
constexpr double kAudibleNoiseSnrDb = 40.0;
constexpr double kVoicedPausesTrust = 0.7;
// A voice whose pitch wavers (an old one) lies as far from the renderings as it pleases in its
// nasals and fricatives: above the first flutter it is trusted less, from the second as little
// as a noisy line.
constexpr double kSteadyFlutter = 0.01;
constexpr double kWaveringFlutter = 0.04;
constexpr double kWaveringVoiceTrust = 0.2;

// Extra syllables beside a part lower it, but fail none the sound passed: only a rival heard
// fails a part. A pass is drawn towards the pass mark, not cut off at it, so that of two passes
// the reading nearer its syllable still scores higher.
int afterExtras(int part, int penalty) {
    if (part < kPassScore) {
        return std::clamp(part - penalty, 0, 100);
    }
    const double above = 100.0 - kPassScore;
    return kPassScore +
           static_cast<int>(std::round((part - kPassScore) * above / (above + penalty)));
}

double roundTo(double value, double step) {
    return std::round(value / step) * step;
}

int clampScore(double value) {
    return static_cast<int>(std::clamp(std::round(value), 0.0, 100.0));
}

struct SyllableScore : SyllablePlace {
    int initial = 0;
    int finalScore = 0;
    double tone = 0.0;
    int overall = 0;
    int64_t pauseMs = 0;                      // silence after the syllable that counts as a pause
    std::optional<SyllableParts> heardParts;  // what the audio sounded like, when it was judged
    bool misread = false;                     // read as no syllable near the expected one
};

// The tone expected of a reference syllable: only a Chinese syllable with a reading has one.
std::optional<int> expectedTone(const RefSyllable& syllable, const EngineModel& model) {
    if (!model.isChinese() || syllable.pinyin.empty()) {
        return std::nullopt;
    }
    return syllable.tone;
}

class UtteranceScorer {
public:
    UtteranceScorer(const ReferenceText& reference, const AudioProfile& audio,
                    const EngineModel& model, const ScorePins& pins)
        : reference_(reference), audio_(audio), model_(model), pins_(pins) {
        for (const RefSentence& sentence : reference_.sentences) {
            for (const RefSyllable& syllable : sentence.syllables) {
                syllables_.push_back(&syllable);
            }
        }
    }

    json run() {
        findVoicedSpan();
        std::vector<ExpectedSyllable> expected;
        for (const RefSyllable* syllable : syllables_) {
            expected.push_back({expectedTone(*syllable, model_), syllable->pinyin});
        }
        for (SyllablePlace& place : placeSyllables(expected, audio_, model_, span_)) {
            SyllableScore score;
            static_cast<SyllablePlace&>(score) = std::move(place);
            scores_.push_back(std::move(score));
        }
        fitSpeaker();
        identifySyllables();
        for (std::size_t i = 0; i < scores_.size(); ++i) {
            const auto pin = pins_.find(syllables_[i]->text);
            if (pin != pins_.end()) {
                applyPin(pin->second, scores_[i]);
            } else {
                scoreFromAudio(*syllables_[i], identities_[i], scores_[i]);
            }
        }
        assignPauses();
        return resultJson();
    }

private:
    bool isVoiced(std::size_t frame) const { return audio_.frameDbfs[frame] > model_.silenceDbfs; }
    int64_t frameTime(std::size_t frame) const {
        return std::min<int64_t>(static_cast<int64_t>(frame) * audio_.frameMs, audio_.durationMs);
    }
    double levelShare(double dbfs) const {
        return std::clamp((dbfs - model_.quietDbfs) / (model_.loudDbfs - model_.quietDbfs), 0.0,
                          1.0);
    }

    void findVoicedSpan() {
        const std::size_t frames = audio_.frameDbfs.size();
        span_ = {0, frames};
        std::size_t first = frames;
        std::size_t last = 0;
        for (std::size_t i = 0; i < frames; ++i) {
            if (isVoiced(i)) {
                first = std::min(first, i);
                last = i + 1;
            }
        }
        if (first < last) {
            span_ = {first, last};
        }
    }

    // The warp that brings the renderings nearest to this speaker, from the syllables read.
    void fitSpeaker() {
        std::vector<ReadSyllable> read;
        for (std::size_t i = 0; i < scores_.size(); ++i) {
            const std::optional<int> tone = expectedTone(*syllables_[i], model_);
            if (scores_[i].read && tone && pins_.count(syllables_[i]->text) == 0) {
                read.push_back({heardSpectra(scores_[i].frames), {syllables_[i]->pinyin, *tone}});
            }
        }
        warp_ = fitSpeakerWarp(read, audio_.sampleRate, frameLength(), audio_.channel);
    }

    // Which syllable each read syllable sounded like, on a channel trusted less where other
    // voices were heard; a text read as a whole far from its syllables (speech backwards,
    // another language, its characters read in Cantonese) was misread in all of them.
    void identifySyllables() {
        identities_.assign(scores_.size(), std::nullopt);
        const bool otherSpeech = otherSpeechHeard();
        HeardChannel channel = audio_.channel;
        channel.trust *= otherSpeech ? kOtherVoicesTrust : 1.0;
        channel.trust *= voicesInPauses() ? kVoicedPausesTrust : 1.0;
        channel.trust *= voiceTrust();
        // Each syllable is judged on its own: side by side, the result comes sooner.
        forEachIndexInParallel(scores_.size(), kScoringHelpers, [&](std::size_t i) {
            const std::optional<int> tone = expectedTone(*syllables_[i], model_);
            if (scores_[i].read && tone && pins_.count(syllables_[i]->text) == 0) {
                identities_[i] = identifySyllable(heardSpectra(scores_[i].frames), reading(i),
                                                  audio_.sampleRate, frameLength(), channel, warp_);
            }
        });
        std::vector<std::size_t> judged;
        for (std::size_t i = 0; i < scores_.size(); ++i) {
            if (identities_[i]) {
                judged.push_back(i);
            }
        }
        std::vector<TextDistances> distances(judged.size());
        forEachIndexInParallel(judged.size(), kScoringHelpers, [&](std::size_t k) {
            const std::size_t i = judged[k];
            distances[k] = {identities_[i]->distance,
                            backwardsDistance(heardSpectra(scores_[i].frames),
                                              reading(judged[judged.size() - 1 - k]),
                                              audio_.sampleRate, frameLength(), channel, warp_),
                            cantoneseDistance(heardSpectra(scores_[i].frames), syllables_[i]->text,
                                              audio_.sampleRate, frameLength(), channel, warp_),
                            identities_[i]->misread, scores_[i].frames.size()};
        });
        noneOfText_ = farFromText(distances, channel, otherSpeech);
        if (noneOfText_) {
            for (const std::size_t i : judged) {
                if (!identities_[i]->misread) {
                    markMisread(*identities_[i]);
                }
            }
        }
    }

    // Syllables heard beyond those the text holds, quieter than those read: the voices of a
    // room around the reader.
    bool otherSpeechHeard() const {
        return std::any_of(scores_.begin(), scores_.end(),
                           [](const SyllableScore& score) { return score.quietExtrasNear > 0; });
    }

    // A voice's pitch in the noise where the reader pauses: babble, too loud and close to tell
    // its syllables from the reader's.
    bool voicesInPauses() const {
        const HeardChannel& channel = audio_.channel;
        return channel.pauseVoicing >= kVoicedPauses && channel.snrDb < kAudibleNoiseSnrDb;
    }

    // How well the reader's voice lets a syllable be told from its rivals, by its flutter.
    double voiceTrust() const {
        const double wavering = std::clamp(
            (audio_.pitchFlutter - kSteadyFlutter) / (kWaveringFlutter - kSteadyFlutter), 0.0, 1.0);
        return 1.0 - (1.0 - kWaveringVoiceTrust) * wavering;
    }

    // The reading reference syllable `i` is expected as; only for one with a tone.
    Reading reading(std::size_t i) const {
        return {syllables_[i]->pinyin, *expectedTone(*syllables_[i], model_)};
    }

    void applyPin(const CharacterPin& pin, SyllableScore& score) const {
        score.read = !pin.deleted;
        score.heardTone.reset();
        if (pin.deleted) {
            return;
        }
        score.initial = pin.initialScore;
        score.finalScore = pin.finalScore;
        score.tone = pin.toneScore;
        score.overall = pin.overall.value_or(
            clampScore(0.4 * pin.initialScore + 0.4 * pin.finalScore + 0.2 * pin.toneScore));
    }

    // A Chinese syllable's initial and final score by which syllable its sound is nearest to;
    // other units, and all when espeak-ng cannot speak, by how voiced and loud they are. Both
    // lose for extra syllables beside them. The tone scores what was heard against what the
    // reference expects, less when the recording was none of the text.
    void scoreFromAudio(const RefSyllable& syllable,
                        const std::optional<SyllableIdentity>& identity,
                        SyllableScore& score) const {
        if (!score.read) {
            return;
        }
        const std::optional<int> tone = expectedTone(syllable, model_);
        const double extrasTrust = audio_.channel.noiseTrust * audio_.channel.roomTrust;
        const double extrasWeight = std::clamp(
            (extrasTrust - kExtrasUntrustedBelow) / (kExtrasTrustedFrom - kExtrasUntrustedBelow),
            0.0, 1.0);
        const int penalty =
            static_cast<int>(std::round(kExtraSyllablePenalty * score.extrasNear * extrasWeight));
        int unheardTone = 0;
        if (identity) {
            score.initial = afterExtras(identity->initialScore, penalty);
            score.finalScore = afterExtras(identity->finalScore, penalty);
            score.heardParts = SyllableParts{identity->heardInitial, identity->heardFinal};
            score.misread = identity->misread;
            unheardTone = score.finalScore;
        } else {
            unheardTone = scoreFromLoudness(score, penalty);
        }
        score.tone = tone && score.heardTone ? toneScore(*score.heardTone, *tone) : unheardTone;
        // A particle read alone has no syllable to be short and light against: whatever tone it
        // was read in, a teacher lets it be.
        if (tone == 0 && syllables_.size() == 1 && score.heardTone) {
            score.tone = std::max(score.tone, toneScore(*score.heardTone, score.heardTone->heard));
        }
        const double misreadShare = score.misread ? kMisreadToneShare : 1.0;
        if (noneOfText_) {
            score.tone = roundTo(misreadShare * score.tone, 0.1);
        }
        const double toneShare = noneOfText_ ? 1.0 : misreadShare;
        score.overall =
            clampScore(0.4 * score.initial + 0.4 * score.finalScore + 0.2 * toneShare * score.tone);
    }

    std::size_t frameLength() const {
        return static_cast<std::size_t>(
            std::max<int64_t>(1, static_cast<int64_t>(audio_.sampleRate) * audio_.frameMs / 1000));
    }

    std::span<const MelSpectrum> heardSpectra(const FrameRange& frames) const {
        const std::size_t count = audio_.frameMel.size();
        const std::size_t first = std::min(frames.first, count);
        return std::span<const MelSpectrum>(audio_.frameMel)
            .subspan(first, std::min(frames.last, count) - std::min(first, frames.last));
    }

    // Gives the loudness score itself.
    int scoreFromLoudness(SyllableScore& score, int penalty) const {
        std::size_t voiced = 0;
        for (std::size_t i = score.frames.first; i < score.frames.last; ++i) {
            voiced += isVoiced(i) ? 1 : 0;
        }
        const double voicedShare =
            score.frames.size() == 0
                ? 0.0
                : static_cast<double>(voiced) / static_cast<double>(score.frames.size());
        const double level = audio_.meanLevel(score.frames.first, score.frames.last,
                                              model_.silenceDbfs, model_.quietDbfs);
        const int base = clampScore(50.0 + 35.0 * voicedShare + 15.0 * levelShare(level));
        score.initial = std::clamp(base + 4 - penalty, 0, 100);
        score.finalScore = std::clamp(base - 3 - penalty, 0, 100);
        return base;
    }

    // Full marks when the expected tone is the one heard, less the less likely it sounded
    // against the tone heard.
    static double toneScore(const ToneJudgement& heard, int tone) {
        const double best = heard.likelihood[static_cast<std::size_t>(heard.heard)];
        const double expected = heard.likelihood[static_cast<std::size_t>(tone)];
        return roundTo(100.0 * std::sqrt(expected / best), 0.1);
    }

    // A silent run inside the voiced span, long enough, is a pause after the syllable read last
    // before it starts. Runs and syllables both go forward in time, so one cursor walks the
    // syllables once: the work stays linear in the audio and the text.
    void assignPauses() {
        const std::size_t minFrames =
            static_cast<std::size_t>(std::max(1, model_.minPauseMs / audio_.frameMs));
        std::optional<std::size_t> owner;
        std::size_t next = 0;
        std::size_t i = span_.first;
        while (i < span_.last) {
            if (isVoiced(i)) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < span_.last && !isVoiced(end)) {
                ++end;
            }
            if (end - i >= minFrames) {
                while (next < scores_.size() && scores_[next].frames.first <= i) {
                    if (scores_[next].read || !model_.isChinese()) {
                        owner = next;
                    }
                    ++next;
                }
                if (owner) {
                    scores_[*owner].pauseMs += static_cast<int64_t>(end - i) * audio_.frameMs;
                }
            }
            i = end;
        }
    }

    json phonemesJson(const RefSyllable& syllable, const SyllableScore& score) const {
        const int64_t start = frameTime(score.frames.first);
        const int64_t end = frameTime(score.frames.last);
        // What a part sounded like: the part judged from the audio, or, without a judgement, its
        // own name when it scored a pass.
        const auto phoneme = [&score](const std::string& name, const std::string& heard, int value,
                                      int64_t from, int64_t to, int toneIndex) {
            const bool passed = score.read && value >= kPassScore;
            return json{{"endTime", to},
                        {"hypothesis", score.heardParts ? heard : (passed ? name : "")},
                        {"irphone", 0},
                        {"phoneme", name},
                        {"score", value},
                        {"startTime", from},
                        {"toneIndex", toneIndex}};
        };
        const SyllableParts parts = splitSyllable(syllable.pinyin);
        const SyllableParts heard = score.heardParts.value_or(SyllableParts{});
        if (parts.initial.empty()) {
            return json::array({phoneme(parts.finalPart, heard.finalPart, score.finalScore, start,
                                        end, syllable.tone)});
        }
        const int64_t middle = start + (end - start) * 2 / 5;
        return json::array({phoneme(parts.initial, heard.initial, score.initial, start, middle, 0),
                            phoneme(parts.finalPart, heard.finalPart, score.finalScore, middle, end,
                                    syllable.tone)});
    }

    // The tone heard; a pinned syllable sounds as its pinned tone score says.
    int heardTone(const RefSyllable& syllable, const SyllableScore& score) const {
        if (!score.read) {
            return 0;
        }
        if (score.heardTone) {
            return score.heardTone->heard;
        }
        return score.tone >= kPassScore ? syllable.tone : syllable.tone % 4 + 1;
    }

    // How much each tone was heard, in percent: tones 1 to 4, then the neutral tone.
    json toneConfidence(const RefSyllable& syllable, const SyllableScore& score) const {
        json confidence = json::array();
        for (const int tone : {1, 2, 3, 4, 0}) {
            if (score.heardTone) {
                confidence.push_back(clampScore(
                    100.0 * score.heardTone->likelihood[static_cast<std::size_t>(tone)]));
            } else {
                const int expected = clampScore(score.tone);
                confidence.push_back(tone == syllable.tone ? expected : (100 - expected) / 4);
            }
        }
        return confidence;
    }

    json characterJson(const RefSyllable& syllable, const SyllableScore& score,
                       std::size_t index) const {
        const std::string tone = std::to_string(syllable.tone);
        const json phonemes = phonemesJson(syllable, score);
        int phonemeSum = 0;
        for (const json& phoneme : phonemes) {
            phonemeSum += phoneme["score"].get<int>();
        }
        return {{"elongationRef", 0},
                {"elongationScore", 0},
                {"endIndex", index},
                {"endTime", frameTime(score.frames.last)},
                {"erRef", syllable.erhua ? 1 : 0},
                {"erScore", syllable.erhua ? score.finalScore : 0},
                {"fluency", score.read ? (score.pauseMs > 0 ? 80 : 100) : 0},
                {"hypothesis", score.read ? syllable.text : ""},
                {"intonationRef", 0},
                {"intonationScore", 0},
                {"overall", score.overall},
                {"pause", {{"duration", score.pauseMs}, {"type", score.pauseMs > 0 ? 1 : 0}}},
                {"phn", phonemeSum / static_cast<int>(phonemes.size())},
                {"phonemes", phonemes},
                {"pinyin", syllable.spokenPinyin()},
                {"rawPinyin", syllable.spokenPinyin() + tone},
                {"refText", syllable.text + syllable.trailing},
                {"senseRef", 0},
                {"senseScore", 0},
                {"startIndex", index},
                {"startTime", frameTime(score.frames.first)},
                {"toneConfidence", toneConfidence(syllable, score)},
                {"tonePinyin", syllable.pinyin + tone},
                {"toneRef", syllable.tone},
                {"toneScore", static_cast<double>(score.tone)},
                {"toneSoundLike", heardTone(syllable, score)},
                {"type", score.read ? "normal" : "delete"}};
    }

    struct Totals {
        std::size_t syllables = 0;
        std::size_t read = 0;
        std::size_t heard = 0;  // read and extra syllables
        int pauses = 0;         // where the text has no break
        double overallSum = 0.0;
        double toneSum = 0.0;
        double phonemeSum = 0.0;
        std::size_t phonemes = 0;
        FrameRange frames{SIZE_MAX, 0};

        void add(const RefSyllable& syllable, const SyllableScore& score, const json& character) {
            ++syllables;
            read += score.read ? 1 : 0;
            heard += (score.read ? 1 : 0) + static_cast<std::size_t>(score.extrasNear);
            pauses += score.pauseMs > 0 && syllable.trailing.empty() ? 1 : 0;
            overallSum += score.overall;
            toneSum += score.tone;
            for (const json& phoneme : character["phonemes"]) {
                phonemeSum += phoneme["score"].get<int>();
                ++phonemes;
            }
            frames.first = std::min(frames.first, score.frames.first);
            frames.last = std::max(frames.last, score.frames.last);
        }
        double readShare() const {
            return syllables == 0 ? 0.0
                                  : static_cast<double>(read) / static_cast<double>(syllables);
        }
        double meanOverall() const {
            return syllables == 0 ? 0.0 : roundTo(overallSum / static_cast<double>(syllables), 0.1);
        }
        double meanPhoneme() const {
            return phonemes == 0 ? 0.0 : roundTo(phonemeSum / static_cast<double>(phonemes), 0.1);
        }
    };

    json fluencyJson(const Totals& totals) const {
        const int64_t spanMs = frameTime(totals.frames.last) - frameTime(totals.frames.first);
        const int64_t speed = spanMs <= 0 ? 0 : static_cast<int64_t>(totals.heard) * 60000 / spanMs;
        const double overall = std::max(0.0, 100.0 - 10.0 * totals.pauses) * totals.readShare();
        return {{"overall", roundTo(overall, 0.1)}, {"pause", totals.pauses}, {"speed", speed}};
    }

    json audioInfoJson() const {
        const double speech =
            audio_.meanLevel(span_.first, span_.last, model_.silenceDbfs, model_.quietDbfs);
        const bool anyVoice = speech > model_.quietDbfs;
        return {{"clip", roundTo(audio_.clippedShare, 0.001)},
                {"snr", anyVoice ? roundTo(speech - audio_.noiseLevel(), 0.1) : 0.0},
                {"tipId", ""},
                {"volume", roundTo(100.0 * levelShare(speech), 0.1)}};
    }

    static json comparisonJson() {
        const json detail = {{"ref", json::array()}, {"score", 0.0}, {"sim", json::array()}};
        return {
            {"details", json::array()}, {"pitch", detail}, {"speed", detail}, {"volume", detail}};
    }

    json resultJson() const {
        json sentences = json::array();
        Totals all;
        std::string refText;
        std::string hypothesis;
        std::string pinyin;
        std::size_t index = 0;
        int erhuaCount = 0;
        for (const RefSentence& sentence : reference_.sentences) {
            Totals totals;
            json characters = json::array();
            std::string sentenceText;
            std::string sentenceHeard;
            std::string sentencePinyin;
            for (const RefSyllable& syllable : sentence.syllables) {
                const SyllableScore& score = scores_[index];
                json character = characterJson(syllable, score, index);
                totals.add(syllable, score, character);
                all.add(syllable, score, character);
                sentenceText += syllable.text + syllable.trailing;
                sentenceHeard += score.read ? syllable.text : "";
                sentencePinyin +=
                    (sentencePinyin.empty() ? "" : " ") + character["rawPinyin"].get<std::string>();
                erhuaCount += syllable.erhua ? 1 : 0;
                characters.push_back(std::move(character));
                ++index;
            }
            sentences.push_back({{"characters", std::move(characters)},
                                 {"fluency", fluencyJson(totals)},
                                 {"hypothesis", sentenceHeard},
                                 {"overall", totals.meanOverall()},
                                 {"pinyin", sentencePinyin},
                                 {"refText", sentenceText}});
            refText += sentenceText;
            hypothesis += sentenceHeard;
            pinyin += (pinyin.empty() ? "" : " ") + sentencePinyin;
        }
        const json fluency = fluencyJson(all);
        const double accuracy =
            all.read == 0 ? 0.0 : roundTo(all.overallSum / static_cast<double>(all.read), 0.1);
        return {{"accuracy", accuracy},
                {"audioInfo", audioInfoJson()},
                {"audioUrl", ""},
                {"comparisonResult", comparisonJson()},
                {"endTime", frameTime(span_.last)},
                {"fluency", fluency},
                {"hypothesis", hypothesis},
                {"integrity", clampScore(100.0 * all.readShare())},
                {"overall", all.meanOverall()},
                {"phn", all.meanPhoneme()},
                {"pinyin", pinyin},
                {"rearTone", ""},
                {"refText", refText},
                {"rhythm",
                 {{"elongation", 0},
                  {"er", erhuaCount},
                  {"intonation", 0},
                  {"overall", fluency["overall"]},
                  {"sense", 0},
                  {"tone", all.syllables == 0
                               ? 0
                               : clampScore(all.toneSum / static_cast<double>(all.syllables))}}},
                {"sentenceInfo", std::move(sentences)},
                {"startTime", frameTime(span_.first)},
                {"taskId", ""},
                {"timestamp", 0},
                {"waveTime", audio_.durationMs},
                {"wpm", fluency["speed"]}};
    }

    const ReferenceText& reference_;
    const AudioProfile& audio_;
    const EngineModel& model_;
    const ScorePins& pins_;
    std::vector<const RefSyllable*> syllables_;  // the reference's syllables in reading order
    FrameRange span_;
    std::vector<SyllableScore> scores_;
    SpeakerWarp warp_;
    std::vector<std::optional<SyllableIdentity>> identities_;  // per syllable, when judged
    bool noneOfText_ = false;  // the syllables read lay far from the text as a whole
};

}  // namespace

void prepareReference(const ReferenceText& reference, const EngineModel& model, int sampleRate) {
    std::vector<Reading> readings;
    std::vector<std::string> characters;
    std::vector<SyllablePair> neutralPairs;  // a neutral syllable is heard against the one before
    for (const RefSentence& sentence : reference.sentences) {
        const std::vector<RefSyllable>& syllables = sentence.syllables;
        for (std::size_t i = 0; i < syllables.size(); ++i) {
            const std::optional<int> tone = expectedTone(syllables[i], model);
            if (!tone) {
                continue;
            }
            for (Reading& reading : comparedSyllables({syllables[i].pinyin, *tone})) {
                readings.push_back(std::move(reading));
            }
            characters.push_back(syllables[i].text);
            const std::optional<int> toneBefore =
                i > 0 ? expectedTone(syllables[i - 1], model) : std::nullopt;
            if (*tone == 0 && toneBefore) {
                neutralPairs.push_back(
                    {{syllables[i - 1].pinyin, *toneBefore}, syllables[i].pinyin});
            }
        }
    }
    prefetchSpokenSyllables(std::move(readings), std::move(characters), sampleRate,
                            static_cast<std::size_t>(std::max<int64_t>(
                                1, static_cast<int64_t>(sampleRate) * model.frameMs / 1000)));
    prefetchToneStepTemplates(std::move(neutralPairs), StepMeasurement(model, sampleRate));
}

json scoreUtterance(const ReferenceText& reference, const AudioProfile& audio,
                    const EngineModel& model, const ScorePins& pins) {
    return UtteranceScorer(reference, audio, model, pins).run();
}

}  // namespace soe
