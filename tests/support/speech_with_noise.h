#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Noise mixed into a recording at a signal-to-noise ratio against its speech, for the engine's
// tests and its judgement bench alike.

// The mean power of the 10 ms frames (at 16 kHz) within 30 dB of the loudest: the speech, not
// its pauses.
inline double speechPower(const std::vector<int16_t>& samples) {
    std::vector<double> powers;
    for (std::size_t start = 0; start + 160 <= samples.size(); start += 160) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + 160; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        powers.push_back(sum / 160.0 + 1e-9);
    }
    if (powers.empty()) {
        return 1e-9;
    }
    const double loudest = *std::max_element(powers.begin(), powers.end());
    double sum = 0.0;
    int count = 0;
    for (const double power : powers) {
        if (power > loudest * 1e-3) {
            sum += power;
            ++count;
        }
    }
    return sum / count;
}

// `speech` with `noise` (looped, read from `offset` on) mixed in at `snrDb`.
inline std::vector<int16_t> withNoise(const std::vector<int16_t>& speech,
                                      const std::vector<int16_t>& noise, double snrDb,
                                      std::size_t offset = 0) {
    if (noise.empty()) {
        return speech;
    }
    const double gain =
        std::sqrt(speechPower(speech) / speechPower(noise) / std::pow(10.0, snrDb / 10.0));
    std::vector<int16_t> mixed(speech.size());
    for (std::size_t i = 0; i < speech.size(); ++i) {
        const double value = speech[i] + gain * noise[(i + offset) % noise.size()];
        mixed[i] = static_cast<int16_t>(std::clamp(value, -32768.0, 32767.0));
    }
    return mixed;
}
