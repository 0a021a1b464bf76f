/*
 * Runs the full-screen video page on a fake media engine and a fake scheduler, so playback and
 * timers move just when a test says so. The page works on a controller it shares with the inline
 * player and reports back through callbacks, which the fixture records.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include "support/audio_test_fakes.h"
#include "widget/video_player/exam_intro_player.h"

namespace {

class ExamIntroPageTest : public ::testing::Test {
protected:
    ExamIntroPageTest() {
        auto engine = std::make_unique<FakeMediaEngine>();
        engine->durationOnLoad = (62 * 60 + 5) * 1000;
        // The raw pointer is taken before the engine is moved into the controller, and stays
        // usable as long as the controller keeps that engine.
        engine_ = engine.get();
        controller = std::make_unique<MiniController>(QStringLiteral("https://a.example/intro.mp4"),
                                                      std::move(engine), scheduler);
        controller->initialize();
    }

    std::unique_ptr<FullScreenVideoPage> open(bool playing) {
        // Playback starts before the page exists, so the page opens on a controller that is
        // already running.
        if (playing) {
            controller->play();
        }
        FullScreenVideoPage::Fields fields;
        fields.controller = controller.get();
        fields.startPosition = 0;
        fields.isPlaying = playing;
        fields.onExit = [this] { ++exits; };
        fields.onPlayingChanged = [this](bool value) { playingChanges.push_back(value); };
        fields.tasks = &appContext().tasks();
        return std::make_unique<FullScreenVideoPage>(std::move(fields), nullptr, scheduler);
    }

    // Controller and page use this one scheduler, so a single advance moves both. It is declared
    // before the controller and is therefore destroyed after it.
    FakeMediaScheduler scheduler;
    FakeMediaEngine* engine_ = nullptr;
    std::unique_ptr<MiniController> controller;
    int exits = 0;
    std::vector<bool> playingChanges;
};

TEST_F(ExamIntroPageTest, ControlsHideThreeSecondsAfterPlaybackRuns) {
    auto page = open(true);
    // One millisecond before the delay the controls must still be there; the next one hides them.
    scheduler.advance(FullScreenVideoPage::hideDelayMs - 1);
    EXPECT_TRUE(page->controlsVisible());
    scheduler.advance(1);
    EXPECT_FALSE(page->controlsVisible());
}

TEST_F(ExamIntroPageTest, OpenedPausedKeepsControlsUntilPlaybackStarts) {
    auto page = open(false);
    scheduler.advance(10000);
    EXPECT_TRUE(page->controlsVisible());
    EXPECT_EQ(page->playButtonImage(), "assets/image/exam/video_ic_pause.png");

    page->pressPlayButton();
    EXPECT_TRUE(page->isPlaying());
    EXPECT_EQ(playingChanges, std::vector<bool>{true});
    EXPECT_EQ(page->playButtonImage(), "assets/image/exam/video_ic_play.png");
    scheduler.advance(FullScreenVideoPage::hideDelayMs);
    EXPECT_FALSE(page->controlsVisible());
}

TEST_F(ExamIntroPageTest, APauseShowsTheControlsAndTellsTheInlinePlayer) {
    auto page = open(true);
    scheduler.advance(FullScreenVideoPage::hideDelayMs);
    ASSERT_FALSE(page->controlsVisible());
    // Pauses the engine directly, not through the page's button, so the page has to notice the
    // change by itself.
    engine_->pause();

    EXPECT_TRUE(page->controlsVisible());
    EXPECT_EQ(playingChanges, std::vector<bool>{false});
    scheduler.advance(10000);
    EXPECT_TRUE(page->controlsVisible());
}

TEST_F(ExamIntroPageTest, ClosingWhilePlayingLeavesTheVideoPlaying) {
    auto page = open(true);
    // Destroying the page calls onExit once and leaves the shared controller running.
    page.reset();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(controller->isPlaying());
}

TEST_F(ExamIntroPageTest, TimesDropTheHours) {
    struct Case {
        qint64 ms;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "00:00"}, Case{65999, "01:05"}, Case{(62 * 60 + 5) * 1000, "02:05"}}) {
        // Milliseconds are cut off, not rounded: 65999 gives 65 seconds, so 01:05. For 62 minutes
        // 5 seconds the full hour is dropped, which leaves 02:05.
        EXPECT_EQ(FullScreenVideoPage::formatTime(c.ms), c.text) << c.ms;
    }
    auto page = open(false);
    EXPECT_EQ(page->durationText(), "02:05");
}

TEST_F(ExamIntroPageTest, SliderSeeksTheSharedController) {
    auto page = open(true);
    page->seekFromSlider(4321);
    ASSERT_FALSE(engine_->seeks.empty());
    EXPECT_EQ(engine_->seeks.back(), 4321);
    EXPECT_EQ(page->sliderMaximum(), (62 * 60 + 5) * 1000);
}

TEST_F(ExamIntroPageTest, GrabsThePageWithItsControls) {
    // Opened paused, so the controls do not hide before the picture is taken.
    auto page = open(false);
    page->resize(1280, 720);
    page->show();
    QCoreApplication::processEvents();
    const QImage image = page->grab().toImage();
    const QString file =
        QDir(QCoreApplication::applicationDirPath()).filePath("exam_intro_page.png");
    ASSERT_TRUE(image.save(file));
    // A black page: the centre of the video box is dark.
    EXPECT_LT(qGray(image.pixel(640, 360)), 60);
}

}  // namespace
