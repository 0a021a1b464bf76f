#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "syllable_alignment.h"

namespace {

// A syllable heard clearly in `tone`.
soe::ToneJudgement heardIn(int tone) {
    soe::ToneJudgement judgement;
    judgement.likelihood.fill(0.01);
    judgement.likelihood[static_cast<std::size_t>(tone)] = 0.96;
    judgement.heard = tone;
    return judgement;
}

// Another voice in the room, or the room's ring of the reader's syllable, is not looked to for
// the reader's syllable, even where its tone fits the text better; a syllable as loud as the
// reader's still is, and so is a quiet one where no loud one is left to read.
TEST(SyllableAlignment, LooksForTheReadersSyllableAmongTheLoudOnes) {
    using soe::Prominence;
    struct Case {
        const char* what;
        std::vector<soe::ExpectedSyllable> expected;
        std::vector<soe::ToneJudgement> heard;
        std::vector<Prominence> prominence;
        std::vector<std::optional<std::size_t>> read;
        int extras;
    };
    const std::vector<soe::ExpectedSyllable> ma2{{2, "ma"}};
    const std::vector<soe::ExpectedSyllable> ma1ma2{{1, "ma"}, {2, "ma"}};
    const Case cases[] = {
        {"another voice in the expected tone after a loud one in another",
         ma2,
         {heardIn(1), heardIn(2)},
         {Prominence::Loud, Prominence::OtherVoice},
         {0},
         1},
        {"another voice in the expected tone before a loud one in another",
         ma2,
         {heardIn(2), heardIn(1)},
         {Prominence::OtherVoice, Prominence::Loud},
         {1},
         1},
        {"a quiet syllable in the expected tone after a loud one in another",
         ma2,
         {heardIn(1), heardIn(2)},
         {Prominence::Loud, Prominence::Quiet},
         {0},
         1},
        {"two loud syllables",
         ma2,
         {heardIn(1), heardIn(2)},
         {Prominence::Loud, Prominence::Loud},
         {1},
         1},
        {"the reader's own quiet syllable after a loud one",
         ma1ma2,
         {heardIn(1), heardIn(2)},
         {Prominence::Loud, Prominence::Quiet},
         {0, 1},
         0},
    };
    for (const Case& c : cases) {
        const soe::SyllableAlignment alignment = soe::alignSyllables(
            c.expected, c.heard, c.prominence, std::vector<bool>(c.heard.size() + 1));
        EXPECT_EQ(alignment.heardOf, c.read) << c.what;
        EXPECT_EQ(alignment.extrasAt[0], c.extras) << c.what;
    }
}

}  // namespace
