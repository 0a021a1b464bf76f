#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace soe {

// The fundamental frequency of each frame of `frameLength` samples, in Hz, from aubio's YIN
// detector; 0 where the frame is unvoiced or the detector is unsure.
std::vector<double> trackPitch(std::span<const int16_t> samples, int sampleRate,
                               std::size_t frameLength);

}  // namespace soe
