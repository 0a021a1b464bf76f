#pragma once

#include <vector>

namespace soe {

// How long the room rings, measured on the recording's last tail: the time its ring, after the
// voice stops, takes to die away by 60 dB; 0 where the level falls to the line's floor at once
// or soon (a close recording, a small room, noise that goes on as before). `frameDbfs`: the
// level of each frame of `frameMs`.
double ringSeconds(const std::vector<double>& frameDbfs, int frameMs);

}  // namespace soe
