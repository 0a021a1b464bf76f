/*
 * Drives small media widgets with fake engines and a scheduler moved by hand, so delays and
 * deadlines are stepped to the exact millisecond. A video player creates its engine only after its
 * start delay; the tests then hold, fail or finish that engine's load and check which view is
 * shown. The article player takes its speed from the preferences and passes the engine's position
 * on to the shared reading state. The last test counts image frames against the same kind of
 * clock.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "lib_base/utils/sp_util.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/test_app_context.h"
#include "support/text_view_fixture.h"
#include "widget/video_player/article_video_player.h"
#include "widget/video_player/play_frame_image.h"
#include "widget/video_player/weakness_word_practice_video_player.h"

namespace {

using Shown = WeaknessWordPracticeVideoPlayer::Shown;

class WeakWordVideoTest : public ::testing::Test {
protected:
    // Call this before the start delay has passed: the script is applied to an engine as it is
    // created. A held load ends only through finishLoad() or the player's own time limit.
    void holdLoads() {
        setup.engines.script = [](FakeMediaEngine& e) {
            e.loadMode = FakeMediaEngine::LoadMode::hold;
        };
    }
    // Sends a press without a release, so a retry must react to the press alone. sendEvent()
    // delivers at once, and the result can be checked on the next line.
    static void tap(QWidget& widget) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &press);
    }

    FakeMediaSetup setup;
};

TEST_F(WeakWordVideoTest, RapidAddressChangesEndWithTheLastVideoOnly) {
    holdLoads();
    WeaknessWordPracticeVideoPlayer player(QStringLiteral("https://a.example/1.mp4"), nullptr,
                                           setup.environment());
    // The address changes before the first start delay is over, so the single engine counted below
    // belongs to the second address.
    setup.scheduler.advance(100);
    player.setUrl(QStringLiteral("https://a.example/2.mp4"));
    setup.scheduler.advance(WeaknessWordPracticeVideoPlayer::startDelayMs);
    ASSERT_EQ(setup.engines.created.size(), 1u);

    // A third address while the second is still loading.
    player.setUrl(QStringLiteral("https://a.example/3.mp4"));
    setup.scheduler.advance(WeaknessWordPracticeVideoPlayer::startDelayMs);
    ASSERT_EQ(setup.engines.created.size(), 2u);
    // A disposed engine keeps its entry as a null pointer, so the indices stay put: 0 is the
    // second address, 1 the third.
    EXPECT_TRUE(setup.engines.created.at(0).isNull()) << "the earlier controller was not disposed";
    EXPECT_EQ(setup.engines.at(1)->loads.back().location, "https://a.example/3.mp4");
    EXPECT_EQ(player.shown(), Shown::loading);

    setup.engines.at(1)->finishLoad();
    EXPECT_EQ(player.shown(), Shown::video);
    EXPECT_EQ(player.controller()->url(), "https://a.example/3.mp4");
    EXPECT_TRUE(setup.engines.at(1)->isPlaying());
}

TEST_F(WeakWordVideoTest, AVideoNotReadyInFifteenSecondsShowsAnErrorThatRetries) {
    holdLoads();
    WeaknessWordPracticeVideoPlayer player(QStringLiteral("https://a.example/1.mp4"), nullptr,
                                           setup.environment());
    player.resize(360, 200);
    // The limit counts from the end of the start delay. One millisecond short of both together is
    // still loading; the next one gives the error.
    setup.scheduler.advance(WeaknessWordPracticeVideoPlayer::startDelayMs +
                            WeaknessWordPracticeVideoPlayer::loadLimitMs - 1);
    EXPECT_EQ(player.shown(), Shown::loading);
    ASSERT_TRUE(saveControlGrab(player, QStringLiteral("weak_word_video_loading")));
    setup.scheduler.advance(1);
    EXPECT_EQ(player.shown(), Shown::error);
    ASSERT_TRUE(saveControlGrab(player, QStringLiteral("weak_word_video_error")));

    // The next engine loads in its default mode, so the retry needs no finishLoad().
    setup.engines.script = nullptr;
    tap(player);
    EXPECT_EQ(player.shown(), Shown::loading);
    setup.scheduler.advance(WeaknessWordPracticeVideoPlayer::startDelayMs);
    EXPECT_EQ(player.shown(), Shown::video);
    EXPECT_TRUE(setup.engines.created.at(0).isNull());
    EXPECT_TRUE(setup.engines.last()->isPlaying());
}

TEST_F(WeakWordVideoTest, AFailedLoadShowsTheErrorView) {
    setup.engines.script = [](FakeMediaEngine& e) { e.loadMode = FakeMediaEngine::LoadMode::fail; };
    WeaknessWordPracticeVideoPlayer player(QStringLiteral("https://a.example/1.mp4"), nullptr,
                                           setup.environment());
    setup.scheduler.advance(WeaknessWordPracticeVideoPlayer::startDelayMs);
    EXPECT_EQ(player.shown(), Shown::error);
}

using ArticleVideoPlayerTest = TextViewTest;

TEST_F(ArticleVideoPlayerTest, AppliesTheStoredReadingSpeedAndFeedsThePosition) {
    struct Case {
        std::optional<double> stored;
        double rate;
    };
    // The case without a stored speed has to come first, because the preferences are not emptied
    // between the passes.
    for (const Case& c : {Case{std::nullopt, 1.0}, Case{1.25, 1.25}}) {
        if (c.stored) {
            testPreferences().putDouble(QStringLiteral("speedValue2"), *c.stored);
        }
        ArticleReadingModel article;
        article.paragraph = std::make_shared<ArticleParagraphs>(ArticleParagraphs{
            {LineContentEntity::wordPins({pin("春")}), LineContentEntity::wordPins({pin("天")})}});
        // Sentence 1 starts at 2000 ms, so the position 2345 below falls into it.
        article.timeStamps = {std::chrono::milliseconds(0), std::chrono::milliseconds(2000)};
        reading().setState(article);
        FakeMediaSetup setup;
        ArticleVideoPlayer player(testPreferences(), QStringLiteral("https://a.example/t.mp4"),
                                  nullptr, setup.environment());
        setup.scheduler.advance(300);
        FakeMediaEngine& engine = *setup.engines.last();
        EXPECT_TRUE(engine.isPlaying());
        EXPECT_DOUBLE_EQ(engine.rate(), c.rate);

        engine.reachPosition(2345);
        advanceAndSettle(setup.scheduler, 50);
        EXPECT_EQ(reading().state().sentenceIndexInArticle, 1);
        EXPECT_TRUE(reading().state().isVideoInitialized);
    }
}

TEST(PlayFrameImageTest, CyclesItsFramesEveryInterval) {
    FakeMediaScheduler scheduler;
    PlayFrameImage image(PlayFrameImage::evaluating(), nullptr, scheduler);
    // The frame shown at time zero counts too, so four steps give five entries, and the wrap after
    // index 2 shows a cycle of three.
    std::vector<int> frames{image.frameIndex()};
    for (int i = 0; i < 4; ++i) {
        scheduler.advance(100);
        frames.push_back(image.frameIndex());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(image.currentSource(), "assets/image/train/test/basicstrain_ic_loading2.png");
}

}  // namespace
