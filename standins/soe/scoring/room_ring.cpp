#include "room_ring.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace soe {

namespace {

// The tail is measured from the last frame this near the loudest, once the voice has stopped
// (its direct sound takes this long to go), for as long as it stays this far over the line's
// floor, the level of its quietest frames.
constexpr double kLastLoudBelowPeakDb = 6.0;
constexpr int kVoiceStopsMs = 50;
constexpr double kTailOverFloorDb = 10.0;
constexpr double kFloorShare = 0.1;
// A tail shorter than this tells no ring from a voice's quiet end.
constexpr int kShortestTailMs = 250;
// Rings outside these are not a hall's: a voice that ends gently or a small room, or a line
// whose level holds.
constexpr double kShortestRingSeconds = 1.0;
constexpr double kLongestRingSeconds = 6.0;

// The slope of the least-squares line through `values`, per step.
double slopeOf(std::span<const double> values) {
    const auto count = static_cast<double>(values.size());
    const double middle = (count - 1.0) / 2.0;
    double mean = 0.0;
    for (const double value : values) {
        mean += value / count;
    }
    double cross = 0.0;
    double spread = 0.0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double t = static_cast<double>(i) - middle;
        cross += t * (values[i] - mean);
        spread += t * t;
    }
    return spread > 0.0 ? cross / spread : 0.0;
}

}  // namespace

double ringSeconds(const std::vector<double>& frameDbfs, int frameMs) {
    if (frameDbfs.empty() || frameMs <= 0) {
        return 0.0;
    }
    std::vector<double> sorted = frameDbfs;
    const auto floorAt = sorted.begin() + static_cast<std::ptrdiff_t>(
                                              kFloorShare * static_cast<double>(sorted.size() - 1));
    std::nth_element(sorted.begin(), floorAt, sorted.end());
    const double floor = *floorAt;
    const double peak = *std::max_element(frameDbfs.begin(), frameDbfs.end());
    std::size_t lastLoud = frameDbfs.size() - 1;
    while (frameDbfs[lastLoud] <= peak - kLastLoudBelowPeakDb) {
        --lastLoud;
    }
    const std::size_t from = lastLoud + static_cast<std::size_t>(kVoiceStopsMs / frameMs);
    std::size_t to = from;
    while (to < frameDbfs.size() && frameDbfs[to] > floor + kTailOverFloorDb) {
        ++to;
    }
    if (to < from + static_cast<std::size_t>(kShortestTailMs / frameMs)) {
        return 0.0;
    }
    const double dbPerSecond =
        -slopeOf(std::span(frameDbfs).subspan(from, to - from)) * 1000.0 / frameMs;
    if (dbPerSecond <= 0.0) {
        return 0.0;
    }
    const double seconds = 60.0 / dbPerSecond;
    return seconds >= kShortestRingSeconds && seconds <= kLongestRingSeconds ? seconds : 0.0;
}

}  // namespace soe
