#include "tone_step_templates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "audio_profile.h"
#include "pitch_contour.h"
#include "spoken_syllable.h"
#include "syllable_segmenter.h"

namespace soe {

namespace {

// Silence around a rendering, as around a recording, so that its first and last frames are
// measured as any others.
constexpr double kRenderingSilenceSeconds = 0.1;

// The voice writes the neutral tone as 5.
std::string renderedPinyin(const std::string& pinyin, int tone) {
    return pinyin + std::to_string(tone == 0 ? 5 : tone);
}

std::vector<int16_t> paddedSamples(const std::vector<float>& sound, int sampleRate) {
    const auto silence = static_cast<std::size_t>(kRenderingSilenceSeconds * sampleRate);
    std::vector<int16_t> samples(sound.size() + 2 * silence, 0);
    std::transform(
        sound.begin(), sound.end(), samples.begin() + static_cast<std::ptrdiff_t>(silence),
        [](float value) {
            return static_cast<int16_t>(std::clamp(std::lround(value * 32767.0F), -32768L, 32767L));
        });
    return samples;
}

// The step of the second syllable in one rendering; none where it was not heard as two.
std::optional<ToneStep> renderedStep(const std::vector<float>& sound,
                                     const StepMeasurement& measurement) {
    const std::vector<int16_t> samples = paddedSamples(sound, measurement.sampleRate);
    const AudioProfile audio = profileAudio(samples, measurement.sampleRate, measurement.frameMs);
    std::vector<HeardSyllable> heard = segmentSyllables(audio, measurement.silenceDbfs);
    partRunTogetherSyllables(audio, heard, 2);
    if (heard.size() != 2) {
        return std::nullopt;
    }
    const UtterancePitch pitch = utterancePitch(audio, heard, heard.size());
    return toneStep(pitch.syllables[0], pitch.syllables[1]);
}

std::shared_ptr<const ToneStepTemplates> measure(const SyllablePair& pair,
                                                 const StepMeasurement& measurement) {
    auto templates = std::make_shared<ToneStepTemplates>();
    for (int tone = 0; tone < kToneCount; ++tone) {
        const std::vector<std::vector<float>> sounds =
            speakText(renderedPinyin(pair.before.pinyin, pair.before.tone) + " " +
                          renderedPinyin(pair.pinyin, tone),
                      measurement.sampleRate);
        if (sounds.empty()) {
            return nullptr;
        }
        for (const std::vector<float>& sound : sounds) {
            if (const std::optional<ToneStep> step = renderedStep(sound, measurement)) {
                (*templates)[static_cast<std::size_t>(tone)].push_back(*step);
            }
        }
    }
    return templates;
}

class TemplateStore {
public:
    std::shared_ptr<const ToneStepTemplates> find(const SyllablePair& pair,
                                                  const StepMeasurement& measurement) {
        const std::lock_guard lock(mutex_);
        const auto key =
            std::make_tuple(pair.before.pinyin, pair.before.tone, pair.pinyin, measurement);
        if (const auto found = templates_.find(key); found != templates_.end()) {
            return found->second;
        }
        std::shared_ptr<const ToneStepTemplates> measured = measure(pair, measurement);
        if (measured) {
            templates_.emplace(key, measured);
        }
        return measured;
    }

private:
    std::mutex mutex_;
    std::map<std::tuple<std::string, int, std::string, StepMeasurement>,
             std::shared_ptr<const ToneStepTemplates>>
        templates_;
};

// Shared with the renderings' worker: a job still queued or running when the process ends keeps
// the store it fills alive until the worker lets the job go.
const std::shared_ptr<TemplateStore>& templateStore() {
    static const std::shared_ptr<TemplateStore> store = std::make_shared<TemplateStore>();
    return store;
}

}  // namespace

std::shared_ptr<const ToneStepTemplates> toneStepTemplates(const SyllablePair& pair,
                                                           const StepMeasurement& measurement) {
    return templateStore()->find(pair, measurement);
}

void prefetchToneStepTemplates(std::vector<SyllablePair> pairs, StepMeasurement measurement) {
    renderInBackground([store = templateStore(), pairs = std::move(pairs), measurement] {
        for (const SyllablePair& pair : pairs) {
            store->find(pair, measurement);
        }
    });
}

}  // namespace soe
