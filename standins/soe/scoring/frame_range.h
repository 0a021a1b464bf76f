#pragma once

#include <cstddef>

namespace soe {

// Frames [first, last) of a recording.
struct FrameRange {
    std::size_t first = 0;
    std::size_t last = 0;  // one past

    std::size_t size() const { return last > first ? last - first : 0; }
};

}  // namespace soe
