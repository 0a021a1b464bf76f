#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "entity/test_char.h"

// What the local engine's answer to a recording says beyond its characters, rounded to whole
// numbers; an empty answer gives zeros and no signal-to-noise ratio or fluency.
struct EngineResultFigures {
    int64_t volume = 0;
    int64_t pauses = 0;
    std::optional<int64_t> snr;
    std::optional<int64_t> fluency;
    // Characters heard and seconds of speech (to one decimal).
    int64_t readCount = 0;
    double readSeconds = 0;

    // Throws std::invalid_argument for a text that is not a JSON object.
    static EngineResultFigures fromResult(const QString& result);
};

// Seconds between the first and the last spoken character's start, less the long pauses
// between them; punctuation and empty characters do not count. With nothing spoken the item
// keeps `silentSeconds`, its own time so far, less the pauses.
double topicSpeakingSeconds(const std::vector<TestChar>& chars, double silentSeconds);
