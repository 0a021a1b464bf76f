#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include <QTest>

#include "learner_program_fixture.h"

namespace {

using namespace learner_program;

// The theme's accent, the focus ring's colour.
constexpr uint32_t kRingColour = 0x2BC5D6;
// X's keysym of the Tab key.
constexpr uint32_t kTabKeysym = 0xff09;
// The fewest pixels of a 2-pixel ring round the smallest control that takes the focus.
constexpr long kRingPixels = 60;
// How often the screen is looked at while it settles.
constexpr int kSettleMs = 700;

class ProgramKeyboardFocusTest : public LearnerProgramFixture {
protected:
    // The ring's colour on the screen once two looks a while apart see the same; -1 when the
    // screen never settles.
    long settledRingColour() {
        long last = -1;
        long now = display.pixelsOfColour(kRingColour);
        QDeadlineTimer deadline(kStepMs);
        while (now != last && !deadline.hasExpired()) {
            QTest::qWait(kSettleMs);
            last = now;
            now = display.pixelsOfColour(kRingColour);
        }
        return now == last ? now : -1;
    }
};

// On a display with no window manager to hand it the keyboard, the shown login window takes
// it itself: a Tab moves the focus and the ring shows where it went.
TEST_F(ProgramKeyboardFocusTest, TheShownWindowTakesTheKeyboardAndATabShowsTheRing) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(QTest::qWaitFor(printed("Pushed route: /main"), kStepMs)) << seen();
    std::optional<uint32_t> focus;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            focus = display.inputFocus();
            return focus.has_value();
        },
        kStepMs))
        << "the window never took the keyboard; " << seen();
    const long before = settledRingColour();
    ASSERT_GE(before, 0) << "the login window never settled";
    display.pressKey(*focus, kTabKeysym);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return display.pixelsOfColour(kRingColour) >= before + kRingPixels; }, kStepMs))
        << "no ring after a Tab; " << seen();
}

}  // namespace
