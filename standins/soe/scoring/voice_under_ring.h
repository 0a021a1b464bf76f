#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace soe {

// In a room that rings, a moment quieter than one shortly before it holds that moment's ring,
// and the pitch tracker hears the ring's pitch there rather than the voice's going on under it
// (a rise that fades under the ring of its loud start is heard level). Cancelling the ring's
// period from the recording leaves the voice: a frame heard at the ring's pitch, or at none
// though periodic, takes the pitch of what is left where that is clearly periodic and away from
// the ring's; after such frames, one heard back at the ring's pitch has none (the ring covers the
// voice there). `samples` in [-1, 1], frames of `frameLength`; `voiceDbfs`, `periodicity` and
// `hz`, the tracker's pitch to be put right, one per frame.
void hearVoiceUnderRing(std::span<const float> samples, int sampleRate, std::size_t frameLength,
                        const std::vector<double>& voiceDbfs,
                        const std::vector<double>& periodicity, std::vector<double>& hz);

}  // namespace soe
