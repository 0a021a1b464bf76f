#include <gtest/gtest.h>

#include "syllable_identity.h"

namespace {

// On a poor line the readings of a pair lie a percent or two apart: the pass that reading gets
// as its own syllable must still score above the pass it gets as the other.
TEST(SoePassScore, APairsSlightLeadSurvivesTheWholePoints) {
    for (const double trust : {0.0, 0.3, 1.0}) {
        for (const double lead : {0.004, 0.01, 0.04}) {
            EXPECT_GT(soe::passScore(-lead, trust), soe::passScore(lead, trust))
                << "lead " << lead << ", trust " << trust;
        }
    }
}

TEST(SoePassScore, SpansThePassesAndSinksToThePassMarkOnAPoorLine) {
    struct Case {
        double lead;
        double trust;
        int score;
    };
    const Case cases[] = {
        {-1.0, 1.0, 100}, {0.0, 1.0, 80}, {1.0, 1.0, 60},
        {-1.0, 0.0, 80},  {0.0, 0.0, 70}, {1.0, 0.0, 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(soe::passScore(c.lead, c.trust), c.score)
            << "lead " << c.lead << ", trust " << c.trust;
    }
}

}  // namespace
