/*
 * Tests the desktop microphone button: which addresses make it appear, how it starts by itself,
 * how its opacity follows playback, and how the closing cue and taps behave. Buttons are built on
 * a fake media setup whose scheduler is advanced by hand, and the cue is replaced by a counter.
 * Engine events are raised on the newest fake engine, so a test with two buttons keeps a reference
 * to the first engine before making the second.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>

#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "widget/audio_player/desktop/mic_audio_desktop_player.h"
#include "widget/audio_player/level_decorations.h"

namespace {

class MicDesktopPlayerTest : public ::testing::Test {
protected:
    // The options must be complete before this call, as the button is built and given its first
    // frame here. The clock is not moved, so nothing has started to play yet on return.
    std::unique_ptr<MicAudioDesktopPlayer> makeButton(MicAudioDesktopPlayer::Options options) {
        auto button = std::make_unique<MicAudioDesktopPlayer>(options, nullptr, setup.environment(),
                                                              [this] { ++cues; });
        button->resize(80, 80);
        QCoreApplication::processEvents();  // the first frame
        return button;
    }

    // Visibility is asked relative to the player because the player itself is never shown on
    // screen. Gives null when every tap target is hidden or there is none, which is how a refused
    // address is recognised.
    static TapTarget* shownButton(const MicAudioDesktopPlayer& player) {
        for (TapTarget* target : player.findChildren<TapTarget*>()) {
            if (target->isVisibleTo(&player)) {
                return target;
            }
        }
        return nullptr;
    }

    // The cast is unchecked, so the button must carry an opacity effect; call this just for
    // buttons that are dimmed while idle.
    static double opacityOf(const TapTarget& button) {
        return static_cast<QGraphicsOpacityEffect*>(button.graphicsEffect())->opacity();
    }

    FakeMediaSetup setup;
    int cues = 0;
};

TEST_F(MicDesktopPlayerTest, OnlyAnMp3AddressShowsTheButton) {
    const struct {
        const char* url;
        bool shown;
    } cases[] = {
        {"assets/audio/real_mode_exam/test_audition_volumn.mp3", true},
        {"https://content.example/intro.MP3", false},
        {"https://content.example/null.mp3", false},
        {"", false},
        {"https://content.example/intro.wav", false},
    };
    // The ending is matched by case, so intro.MP3 is refused, and null.mp3 is refused although its
    // ending fits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        MicAudioDesktopPlayer::Options options;
        options.url = QString::fromUtf8(c.url);
        auto button = makeButton(options);
        EXPECT_EQ(shownButton(*button) != nullptr, c.shown);
    }
}

TEST_F(MicDesktopPlayerTest, ItPlaysByItselfAnimatesAndThenPlaysTheCueOnce) {
    MicAudioDesktopPlayer::Options options;
    options.url = QStringLiteral("assets/audio/real_mode_exam/04audition_intro.mp3");
    options.enableClick = false;
    options.playDu = true;
    options.finishPlayOpacity = true;
    auto button = makeButton(options);
    ASSERT_NE(shownButton(*button), nullptr);
    // With finishPlayOpacity the button is at half opacity before playback, full while playing,
    // and half again once the cue is over.
    EXPECT_DOUBLE_EQ(opacityOf(*shownButton(*button)), 0.5);
    setup.scheduler.advance(2600);  // loaded, then started 600 ms later
    ASSERT_TRUE(button->isPlaying());
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(opacityOf(*shownButton(*button)), 1.0);
    const auto* mic = button->findChild<DynamicMic*>();
    ASSERT_NE(mic, nullptr);
    // The animated icon draws the packaged picture of its asset name.
    ASSERT_NE(mic->findChild<ImageItem*>(), nullptr);
    EXPECT_EQ(mic->findChild<ImageItem*>()->state(), ImageItem::State::ready);
    EXPECT_TRUE(saveControlGrab(*button, QStringLiteral("mic_audio_desktop_playing")));

    shownButton(*button)->tap();  // inert without enableClick
    EXPECT_TRUE(button->isPlaying());

    // The first end puts the button into its cue phase. The second arrives with no time passed on
    // the clock, and the counter must still read 1 after the next 100 ms.
    setup.engines.last()->complete();
    setup.engines.last()->complete();  // within the gap: no second cue
    EXPECT_TRUE(button->isPlayingDu());
    setup.scheduler.advance(100);
    EXPECT_EQ(cues, 1);
    EXPECT_FALSE(button->isPlayingDu());
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(opacityOf(*shownButton(*button)), 0.5);
}

TEST_F(MicDesktopPlayerTest, ATapTogglesPlaybackAndAnotherButtonTakesOver) {
    MicAudioDesktopPlayer::Options options;
    options.url = QStringLiteral("assets/audio/real_mode_exam/test_audition_volumn.mp3");
    auto first = makeButton(options);
    // Kept now because making the second button puts another engine at the end of the list.
    FakeMediaEngine& firstEngine = *setup.engines.last();
    setup.scheduler.advance(2600);
    ASSERT_TRUE(first->isPlaying());
    first->tap();
    EXPECT_FALSE(first->isPlaying());
    first->tap();
    EXPECT_TRUE(first->isPlaying());

    auto second = makeButton(options);
    setup.scheduler.advance(2600);
    EXPECT_TRUE(second->isPlaying());
    EXPECT_FALSE(first->isPlaying());
    // One pause comes from the tap that stopped the first button and one from the second button
    // taking over. The tap in between resumed playback and adds none.
    EXPECT_EQ(firstEngine.calls.count(QStringLiteral("pause")), 2);
}

}  // namespace
