/*
 * Tests the microphone button used on pages: what a tap does, which events reach the page's
 * callbacks and in what order, how changed options take effect, and which pictures each icon set
 * shows. Each button is loaded on a fake engine with a hand-driven scheduler before a test acts on
 * it. Tests then drive the engine directly to put the button into a playing or completed state and
 * compare the recorded engine calls, callback texts and visible images. The cue is a counter that
 * can be compared with the moment the page hears of the end.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>

#include "lib_base/widgets/image_item.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "widget/audio_player/mic_audio_player.h"

namespace {

const QString micClip = QStringLiteral("https://content.example/word.mp3");

class MicAudioPlayerTest : public ::testing::Test {
protected:
    // A button whose audio is loaded and followed, past the completion gap of its creation.
    std::unique_ptr<MicAudioPlayer> loadedButton(MicAudioPlayer::Options options) {
        // The default address is written into this function's own copy, so the caller's options
        // keep their empty address. That matters to a test which later passes the same options to
        // updateOptions.
        if (options.url.isEmpty()) {
            options.url = micClip;
        }
        auto button = std::make_unique<MicAudioPlayer>(std::move(options), nullptr,
                                                       setup.environment(), [this] { ++cues; });
        button->resize(80, 60);
        setup.scheduler.advance(2500);
        QCoreApplication::processEvents();
        return button;
    }

    // Always the most recently created engine. In the table tests that is the engine of the
    // current case's button, so fetch it after loadedButton and not before.
    FakeMediaEngine& engine() { return *setup.engines.last(); }

    // Returns the file names of the images visible inside the button, in the order the children
    // are found. A source such as a/b/icon.png is cut down to icon.png, so the tables need no
    // asset folders.
    static QStringList shownPictures(const MicAudioPlayer& button) {
        QStringList pictures;
        for (const ImageItem* image : button.findChildren<ImageItem*>()) {
            if (image->isVisibleTo(&button)) {
                // A picture that failed to load is reported here without ending the test, and its
                // name is still added to the list.
                EXPECT_NE(image->state(), ImageItem::State::failed)
                    << image->source().toStdString();
                pictures << image->source().section('/', -1);
            }
        }
        return pictures;
    }

    FakeMediaSetup setup;
    int cues = 0;
};

TEST_F(MicAudioPlayerTest, ATapPausesPlaysOrAsksThePage) {
    struct Case {
        const char* name;
        bool enableClick;
        bool withOnPlay;
        bool playing;
        QStringList engineCalls;
        int onPlayCalls;
    };
    const Case cases[] = {
        {"inert while idle", false, false, false, {}, 0},
        {"inert while playing", false, true, true, {}, 0},
        {"idle with a page hook", true, true, false, {}, 1},
        {"idle without a hook", true, false, false, {"play"}, 0},
        {"playing", true, true, true, {"pause"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the button so that it is destroyed after it; the hook holds a reference
        // to this counter.
        int onPlayCalls = 0;
        MicAudioPlayer::Options options;
        options.autoPlay = false;
        options.enableClick = c.enableClick;
        if (c.withOnPlay) {
            options.onPlay = [&onPlayCalls] { ++onPlayCalls; };
        }
        auto button = loadedButton(options);
        if (c.playing) {
            // Playback is started on the engine and not by a tap, because the cases without
            // enableClick could not reach the playing state otherwise.
            engine().play();
        }
        // Drops the calls made by loading and by the play above, so the comparison sees the tap's
        // effect alone.
        engine().calls.clear();
        button->tap();
        EXPECT_EQ(engine().calls, c.engineCalls);
        EXPECT_EQ(onPlayCalls, c.onPlayCalls);
    }
}

TEST_F(MicAudioPlayerTest, EveryEventReachesThePageAndTheCueComesFirst) {
    QStringList heard;
    MicAudioPlayer::Options options;
    options.autoPlay = false;
    options.playDu = true;
    options.audioCompletedGapTime = 100;
    options.audioDurationChanged = [&heard](qint64 ms) {
        heard << "duration " + QString::number(ms);
    };
    options.audioPositionChanged = [&heard](qint64 ms) {
        heard << "position " + QString::number(ms);
    };
    options.onPlayerStateChanged = [&heard](AudioPlayerState state) {
        heard << audioPlayerStateName(state);
    };
    // The counter is read at the moment the page is told, so the text "completed after 1 cue"
    // proves the cue ran first. Had the page been told earlier, it would read 0.
    options.onAudioCompleted = [&heard, this] {
        heard << "completed after " + QString::number(cues) + " cue";
    };
    auto button = loadedButton(options);
    // Forgets whatever was reported while loading, leaving the events raised below.
    heard.clear();

    emit engine().durationChanged(4000);
    engine().play();
    engine().reachPosition(10);
    engine().reachPosition(20);  // no redraw gate: every report is passed on
    engine().complete();
    // The second end comes 50 ms after the first, inside the gap of 100. It is expected to report
    // its state again, but neither the cue nor the completion callback.
    setup.scheduler.advance(50);
    engine().play();
    engine().complete();  // within the gap of the first end

    // A new duration reports the position again first.
    EXPECT_EQ(heard,
              (QStringList{"position 0", "duration 4000", "PlayerState.playing", "position 10",
                           "position 20", "completed after 1 cue", "PlayerState.completed",
                           "PlayerState.playing", "PlayerState.completed"}));
    EXPECT_EQ(cues, 1);
}

TEST_F(MicAudioPlayerTest, AutoPlayTurnedOnPlaysAfterTheNextFrameAndTurnedOffDoesNotStop) {
    MicAudioPlayer::Options options;
    options.autoPlay = false;
    auto button = loadedButton(options);
    EXPECT_FALSE(button->isPlaying());

    // loadedButton filled in its own copy, so the address here is still empty. Setting the same
    // one keeps autoPlay the difference under test; an empty address would change the source as
    // well.
    options.url = micClip;
    options.autoPlay = true;
    button->updateOptions(options);
    EXPECT_FALSE(button->isPlaying());
    // No time has to pass: advancing by zero runs what is already due. The check before it shows
    // that updateOptions does not start playback within the call itself.
    setup.scheduler.advance(0);
    EXPECT_TRUE(button->isPlaying());

    options.autoPlay = false;
    button->updateOptions(options);
    // Gives a stop that had been scheduled time to happen, so that continued playback means
    // something.
    setup.scheduler.advance(100);
    EXPECT_TRUE(button->isPlaying());
}

TEST_F(MicAudioPlayerTest, TheIconSetFollowsTheFlagsAndTheBlueSetIsDimmedWhileIdle) {
    struct Case {
        const char* name;
        bool isBlueIcon;
        bool isMicIcon;
        QString idle;
        QString playing;
    };
    const Case cases[] = {
        {"white speaker", false, true, "voice_ic_exact_n.png", "voice_ic_exact_n.png"},
        {"white own recording", false, false, "zcjy_ic_myrecord_p2.png", "zcjy_ic_myrecord_p1.png"},
        {"blue speaker", true, true, "realtest_ic_narrate2.png", "realtest_ic_narrate1.png"},
        {"blue own recording", true, false, "hearvideo_ic_myread.png", "hearvideo_ic_myread1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MicAudioPlayer::Options options;
        options.autoPlay = false;
        options.isBlueIcon = c.isBlueIcon;
        options.isMicIcon = c.isMicIcon;
        auto button = loadedButton(options);
        auto* face = button->findChild<QWidget*>(QStringLiteral("mic_audio_button"));
        EXPECT_EQ(shownPictures(*button), QStringList{c.idle});
        auto* dim = qobject_cast<QGraphicsOpacityEffect*>(face->graphicsEffect());
        // A face without an effect counts as fully opaque. Just the blue sets are expected at 0.5
        // while idle, and every set at 1.0 while playing.
        EXPECT_EQ(dim ? dim->opacity() : 1.0, c.isBlueIcon ? 0.5 : 1.0);
        if (!c.isBlueIcon && c.isMicIcon) {
            EXPECT_TRUE(saveControlGrab(*button, QStringLiteral("mic_audio_player_idle")));
        }
        engine().play();
        QCoreApplication::processEvents();
        // Looked up afresh, because starting playback may have replaced the face found earlier,
        // and with it the effect.
        face = button->findChild<QWidget*>(QStringLiteral("mic_audio_button"));
        // value(0) yields an empty string when no picture is visible, so the comparison fails
        // cleanly where an index would abort.
        EXPECT_EQ(shownPictures(*button).value(0), c.playing);  // the first frame of the cycle
        dim = qobject_cast<QGraphicsOpacityEffect*>(face->graphicsEffect());
        EXPECT_EQ(dim ? dim->opacity() : 1.0, 1.0);
        if (!c.isMicIcon && !c.isBlueIcon) {
            EXPECT_TRUE(saveControlGrab(*button, QStringLiteral("mic_audio_player_own_playing")));
        }
    }
}

}  // namespace
