#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "syllable_rivals.h"

namespace {

bool holds(const std::vector<std::string>& syllables, const std::string& syllable) {
    return std::find(syllables.begin(), syllables.end(), syllable) != syllables.end();
}

// A reading nearest an unrelated syllable is misread: none may share its rhyme, however the
// spelling writes it, or a reading of the expected one would be misread as that.
TEST(SoeSyllableRivals, NoUnrelatedSyllableSharesTheRhyme) {
    struct Case {
        const char* expected;
        const char* other;
        bool unrelated;
    };
    const Case cases[] = {
        {"rou", "xiu", false},  // x-iou
        {"you", "xiu", false},  // i-ou after x
        {"gui", "mei", false},  // g-uei
        {"wei", "mei", false},  // u-ei
        {"duo", "pao", true},   {"tan", "xiu", true},
        {"lin", "mei", true},   {"zhong", "dong", false},  // the same final
        {"dui", "dong", false},                            // the same initial
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holds(soe::syllableRivals(c.expected).unrelated, c.other), c.unrelated)
            << c.expected << " and " << c.other;
    }
}

}  // namespace
