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

// Another voice in the room, or the room's echo, is not looked to for the reader's syllable, even
// where its tone fits the text better; a syllable as loud as the reader's still is.
TEST(SyllableAlignment, LooksForTheReadersSyllableAmongTheSyllablesNotFaint) {
    struct Case {
        const char* what;
        std::vector<soe::ToneJudgement> heard;
        std::vector<bool> faint;
        std::optional<std::size_t> read;
    };
    const Case cases[] = {
        {"a faint syllable in the expected tone after a loud one in another",
         {heardIn(1), heardIn(2)},
         {false, true},
         0},
        {"a faint syllable in the expected tone before a loud one in another",
         {heardIn(2), heardIn(1)},
         {true, false},
         1},
        {"two loud syllables", {heardIn(1), heardIn(2)}, {false, false}, 1},
    };
    const std::vector<soe::ExpectedSyllable> expected{{2, "ma"}};
    for (const Case& c : cases) {
        const soe::SyllableAlignment alignment =
            soe::alignSyllables(expected, c.heard, c.faint, std::vector<bool>(c.heard.size() + 1));
        EXPECT_EQ(alignment.heardOf[0], c.read) << c.what;
        EXPECT_EQ(alignment.extrasAt[0], 1) << c.what;
    }
}

}  // namespace
