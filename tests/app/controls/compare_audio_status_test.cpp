/*
 * Checks which compare controls a status enables, and that the status and the pause counter live
 * in the global provider. Writers go through the notifiers, readers get the last state, and
 * listeners hear of a pause.
 */
#include <gtest/gtest.h>

#include "support/text_view_fixture.h"
#include "widget/audio_player/compare_audio_play_status.h"

namespace {

using CompareAudioStatusTest = TextViewTest;

TEST(CompareAudioControlsTest, EachStatusEnablesItsControls) {
    struct Case {
        CompareAudioPlayStatus status;
        CompareAudioControls controls;
    };
    // The table shows one rule: while something is playing or recording, its own control alone
    // stays enabled, in the order correct audio, recording, own audio.
    const Case cases[] = {
        {CompareAudioPlayStatus::allEnable, {true, true, true}},
        {CompareAudioPlayStatus::allDisable, {false, false, false}},
        {CompareAudioPlayStatus::correctPlaying, {true, false, false}},
        {CompareAudioPlayStatus::recording, {false, true, false}},
        {CompareAudioPlayStatus::minePlaying, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.status));
        EXPECT_EQ(CompareAudioControls::of(c.status), c.controls);
    }
}

TEST_F(CompareAudioStatusTest, TheProcessHoldsTheLastStatusAndAPauseCounter) {
    auto& status = globalProvider().readNotifier(compareAudioStatusProvider);
    auto& pause = globalProvider().readNotifier(compareAudioPauseProvider);
    EXPECT_EQ(&status, &globalProvider().readNotifier(compareAudioStatusProvider));
    status.setState(CompareAudioPlayStatus::recording);
    status.setState(CompareAudioPlayStatus::minePlaying);
    EXPECT_EQ(globalProvider().read(compareAudioStatusProvider),
              CompareAudioPlayStatus::minePlaying);

    int pauses = 0;
    const int64_t listener = pause.addListener([&](int64_t, int64_t) { ++pauses; });
    // The counter is compared with its earlier value, so the test does not rely on a start at
    // zero.
    const int64_t before = pause.state();
    pause.pauseAll();
    EXPECT_EQ(pause.state(), before + 1);
    EXPECT_EQ(pauses, 1);
    // The listener holds a reference to the local `pauses`, so it has to go before the test
    // returns.
    pause.removeListener(listener);
    status.setState(CompareAudioPlayStatus::allEnable);
}

}  // namespace
