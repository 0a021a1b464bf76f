#pragma once

#include <compare>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine_model.h"
#include "tone_classifier.h"

namespace soe {

// A syllable and the one read just before it in its word.
struct SyllablePair {
    Reading before;
    std::string pinyin;
};

// How a recording is measured: its rate, and the frames and silence level of its model.
struct StepMeasurement {
    int sampleRate;
    int frameMs;
    double silenceDbfs;

    StepMeasurement(const EngineModel& model, int rate)
        : sampleRate(rate), frameMs(model.frameMs), silenceDbfs(model.silenceDbfs) {}
    auto operator<=>(const StepMeasurement&) const = default;
};

// How `pair.pinyin` in each tone follows `pair.before`, measured on the rendering voices' sound of
// the two as a recording is. Kept for the life of the process: each pair is rendered once, and
// the same whatever was rendered before. nullptr when espeak-ng cannot speak.
std::shared_ptr<const ToneStepTemplates> toneStepTemplates(const SyllablePair& pair,
                                                           const StepMeasurement& measurement);

// Renders `pairs` on the renderings' worker thread, so that the evaluations that need them
// find them measured.
void prefetchToneStepTemplates(std::vector<SyllablePair> pairs, StepMeasurement measurement);

}  // namespace soe
