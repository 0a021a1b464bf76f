#include <gtest/gtest.h>

#include <vector>

#include "room_ring.h"

namespace {

constexpr int kRingFrameMs = 10;

// A recording's frame levels: the line's floor, a syllable at -15 dBFS, then a tail that starts
// `tailUnderVoiceDb` under the syllable and falls by `tailDbPerFrame` down to the floor, and the
// floor again.
std::vector<double> levelsWithTail(double floorDbfs, double tailUnderVoiceDb,
                                   double tailDbPerFrame) {
    constexpr double kVoiceDbfs = -15.0;
    std::vector<double> levels(20, floorDbfs);
    levels.insert(levels.end(), 40, kVoiceDbfs);
    for (double level = kVoiceDbfs - tailUnderVoiceDb; level > floorDbfs; level -= tailDbPerFrame) {
        levels.push_back(level);
    }
    levels.insert(levels.end(), 20, floorDbfs);
    return levels;
}

// A hall's ring holds on after the voice and dies away slowly: its time is measured on that
// tail. A voice that stops at once, noise that goes on after it as before it, and a small
// room's short ring are no hall's.
TEST(SoeRoomRing, TheRingIsMeasuredOnTheTailAfterTheVoice) {
    struct Case {
        const char* what;
        std::vector<double> levels;
        double seconds;  // 0: no ring
    };
    const Case cases[] = {
        {"a close recording: the level falls to silence at once", levelsWithTail(-90.0, 70.0, 1.0),
         0.0},
        {"noise at -40 dBFS before and after the voice", levelsWithTail(-40.0, 25.0, 0.01), 0.0},
        {"a small room: 60 dB in 0.4 s", levelsWithTail(-90.0, 9.0, 1.5), 0.0},
        {"a hall: 60 dB in 2.5 s", levelsWithTail(-90.0, 9.0, 0.24), 2.5},
        {"a hall on a noisy line: 60 dB in 2 s down to noise at -50 dBFS",
         levelsWithTail(-50.0, 9.0, 0.3), 2.0},
    };
    for (const Case& c : cases) {
        const double seconds = soe::ringSeconds(c.levels, kRingFrameMs);
        if (c.seconds == 0.0) {
            EXPECT_EQ(seconds, 0.0) << c.what;
        } else {
            EXPECT_NEAR(seconds, c.seconds, 0.1 * c.seconds) << c.what;
        }
    }
}

}  // namespace
