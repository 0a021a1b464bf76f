#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace soe {

// The pitch of each frame of `frameLength` samples from aubio's YIN detector: the fundamental
// frequency in Hz, 0 where the frame is unvoiced or the detector is unsure, and how periodic
// the frame is (the detector's confidence, 0 to 1).
struct PitchTrack {
    std::vector<double> hz;
    std::vector<double> periodicity;
};

// `samples` are in [-1, 1].
PitchTrack trackPitch(std::span<const float> samples, int sampleRate, std::size_t frameLength);

}  // namespace soe
