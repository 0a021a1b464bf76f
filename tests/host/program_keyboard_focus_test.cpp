#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include <QTest>

#include "learner_program_fixture.h"

namespace {

using namespace learner_program;

// The theme's accent, the focus ring's colour.
constexpr uint32_t kRingColour = 0x2BC5D6;
// X's keysym of the Tab key.
constexpr uint32_t kTabKeysym = 0xff09;
// The bit of the first Motif hint that says the third one names the window's decorations.
constexpr uint32_t kMotifDecorationsHint = 2;
// A point inside the start window, which stands centred on the 1280x800 screen.
constexpr int kScreenCentre[] = {640, 400};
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

    // Whether the window asks for no decorations: the start window once it is made anew
    // without the system's title bar.
    bool frameless(uint32_t window) {
        const std::vector<uint32_t> hints = display.values32(window, "_MOTIF_WM_HINTS");
        return hints.size() >= 3 && (hints[0] & kMotifDecorationsHint) != 0 && hints[2] == 0;
    }

    // The window that shows at the screen's centre, once it is frameless and holds the
    // keyboard; none when that never comes.
    std::optional<uint32_t> framelessWindowWithTheKeyboard() {
        std::optional<uint32_t> focus;
        const bool held = QTest::qWaitFor(
            [&] {
                focus = display.inputFocus();
                return focus && focus == display.topWindowAt(kScreenCentre[0], kScreenCentre[1]) &&
                       frameless(*focus);
            },
            kStepMs);
        return held ? focus : std::nullopt;
    }
};

// On a display with no window manager to hand it the keyboard, the login window, made anew
// without its title bar once it shows, takes the keyboard itself: a Tab moves the focus and the
// ring shows where it went.
TEST_F(ProgramKeyboardFocusTest, TheShownWindowTakesTheKeyboardAndATabShowsTheRing) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(QTest::qWaitFor(printed("Pushed route: /main"), kStepMs)) << seen();
    const std::optional<uint32_t> focus = framelessWindowWithTheKeyboard();
    ASSERT_TRUE(focus) << "the window made anew without its title bar never took the keyboard; "
                       << seen();
    const long before = settledRingColour();
    ASSERT_GE(before, 0) << "the login window never settled";
    display.pressKey(*focus, kTabKeysym);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return display.pixelsOfColour(kRingColour) >= before + kRingPixels; }, kStepMs))
        << "no ring after a Tab; " << seen();
}

}  // namespace
