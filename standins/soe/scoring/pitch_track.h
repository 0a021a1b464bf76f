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

// Raises the frames of `track` (of `samples`) heard at half or a third of the voice's sure pitch
// where YIN's difference, the detector's own measure, dips deep at the raised period, though the
// cycles there differ in shape as well as strength: a rough old voice's. Only for a recording in
// which no other voice is heard: babble's sure pitch may be another talker's. A frame under the
// voices' range stays unvoiced: raised on this weaker evidence it would lengthen the voice, not
// mend it.
void raiseRoughSubharmonics(PitchTrack& track, std::span<const float> samples, int sampleRate,
                            std::size_t frameLength);

}  // namespace soe
