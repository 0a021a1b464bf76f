#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "audio_profile.h"
#include "syllable_segmenter.h"

namespace {

// Levels of 10 ms frames: a syllable of `firstFrames` at -10 dBFS, a pause, then one voiced
// run of `runFrames` whose level falls to -10 - `dipDb` in its middle and rises again.
struct RunTogether {
    soe::AudioProfile audio;
    std::vector<soe::HeardSyllable> heard;
};

RunTogether runTogether(std::size_t firstFrames, std::size_t runFrames, double dipDb) {
    RunTogether made;
    const std::size_t pause = 10;
    const std::size_t runFrom = firstFrames + pause;
    std::vector<double>& level = made.audio.voiceDbfs;
    level.assign(runFrom + runFrames + pause, -90.0);
    for (std::size_t i = 0; i < firstFrames; ++i) {
        level[i] = -10.0;
    }
    const std::size_t middle = runFrom + runFrames / 2;
    for (std::size_t i = runFrom; i < runFrom + runFrames; ++i) {
        const double away =
            i < middle ? static_cast<double>(middle - i) : static_cast<double>(i - middle);
        // The dip is three frames wide, as a nasal between two vowels is.
        level[i] = away <= 1.0 ? -10.0 - dipDb : -10.0;
    }
    made.audio.frameDbfs = level;
    made.heard = {{{0, firstFrames}, {0, firstFrames}},
                  {{runFrom, runFrom + runFrames}, {runFrom, runFrom + runFrames}}};
    return made;
}

// A voiced run that holds two syllables of a quick reading is hardly longer than the syllable
// read before it, but dips deep between them (你好吗: 好 runs into 吗 through its m); a run as
// short that dips a little is one syllable, whose own level wavers.
TEST(SoeSyllableSegmenter, PartsARunTogetherPairByItsDipAndLength) {
    struct Case {
        const char* what;
        std::size_t firstFrames;
        std::size_t runFrames;
        double dipDb;
        std::size_t heard;
    };
    const Case cases[] = {
        {"quick pair, deep dip", 17, 27, 6.0, 3},
        {"quick run, shallow dip", 17, 27, 2.0, 2},
        {"slow pair, shallow dip", 17, 36, 2.0, 3},
        {"run no longer than the syllable before, deep dip", 17, 18, 6.0, 2},
    };
    for (const Case& c : cases) {
        RunTogether made = runTogether(c.firstFrames, c.runFrames, c.dipDb);
        soe::partRunTogetherSyllables(made.audio, made.heard, 3);
        EXPECT_EQ(made.heard.size(), c.heard) << c.what;
    }
}

}  // namespace
