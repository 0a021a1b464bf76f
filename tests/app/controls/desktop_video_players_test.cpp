/*
 * Runs the desktop video players against fake media engines and a manual scheduler, so no video is
 * loaded and no real time passes. A player is built with the fixture's environment, its pending
 * start work is run by advancing the scheduler, and its controls logic is then fetched from the
 * controller registry. Engines follow a script that can hold a load open, which is how the loading
 * and timeout states are reached. Input is sent as Qt events straight to the view or its
 * placeholder.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>

#include "base/base_video_player_state.h"
#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "new/component/video_player_controls/video_player_controls_component.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/test_app_context.h"
#include "widget/video_player/desktop_video_players.h"

namespace {

class SmallDesktopVideoTest : public ::testing::Test {
protected:
    // Built anew for each test, so engines, script and scheduler time do not carry over.
    FakeMediaSetup setup;
};

TEST_F(SmallDesktopVideoTest, TheWeakSoundVideoKeepsItsRatioInEveryBox) {
    WeaknessWordVideoDesktopPlayer player(
        testPreferences(), QStringLiteral("https://a.example/w.mp4"), nullptr, setup.environment());
    // The first box has the video's own ratio. The wide one is limited by height, giving about 174
    // x 300, and the tall one by width, about 100 x 172.
    for (const QSize box : {QSize(270, 465), QSize(600, 300), QSize(100, 900)}) {
        player.resize(box);
        player.show();
        QCoreApplication::processEvents();
        const QSize shown = player.view()->size();
        EXPECT_NEAR(qreal(shown.width()) / shown.height(), 9.0 / 15.5, 0.01)
            << box.width() << "x" << box.height();
        // The ratio alone would also hold for a tiny view, so one side has to reach the box.
        EXPECT_TRUE(shown.width() == box.width() || shown.height() == box.height());
    }
}

TEST_F(SmallDesktopVideoTest, TheCompareVideoTellsThePageWhenAPressLeavesItPlaying) {
    int plays = 0;
    CompareVideoDesktopPlayer player(
        testPreferences(), QStringLiteral("https://a.example/c.mp4"), 16, [&plays] { ++plays; },
        nullptr, setup.environment());
    // Advancing by zero runs what is already due. The engine is looked up and expected to be
    // playing only after this step.
    setup.scheduler.advance(0);
    FakeMediaEngine& engine = *setup.engines.last();
    auto logic = ControllerRegistry::instance().find<VideoPlayerControlsLogic>();
    ASSERT_NE(logic, nullptr);
    ASSERT_TRUE(engine.isPlaying());

    // The first press pauses and must not notify the page; the second resumes and does. Playback
    // that starts by itself is not counted either, as plays is still 0 after the pause.
    logic->clickPlayer();
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_EQ(plays, 0);
    logic->clickPlayer();
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_EQ(plays, 1);
}

TEST_F(SmallDesktopVideoTest, PointerAndTapsOnTheVideoReachItsControls) {
    WeaknessWordVideoDesktopPlayer player(
        testPreferences(), QStringLiteral("https://a.example/w.mp4"), nullptr, setup.environment());
    setup.scheduler.advance(0);
    auto logic = ControllerRegistry::instance().find<VideoPlayerControlsLogic>();
    ASSERT_NE(logic, nullptr);
    ASSERT_TRUE(logic->state.showControls.value());

    // Entering and leaving both flip the controls instead of setting them, so the result depends
    // on the state before. That is why the visible start is asserted first.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(player.view(), &leave);  // leaving toggles
    EXPECT_FALSE(logic->state.showControls.value());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(player.view(), &enter);
    EXPECT_TRUE(logic->state.showControls.value());

    // The release alone counts as the tap; no press is sent before it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(player.view(), &release);  // a tap on the video toggles
    EXPECT_FALSE(logic->state.showControls.value());
}

TEST_F(SmallDesktopVideoTest, TheSpeedMenuSitsOffTheBottomRightCorner) {
    PronunciationTableDesktopPlayer player(testPreferences(),
                                           QStringLiteral("https://a.example/nv3.mp4"),
                                           {true, true}, nullptr, setup.environment());
    player.resize(640, 380);
    player.show();
    setup.scheduler.advance(0);
    ControllerRegistry::instance().find<VideoPlayerControlsLogic>()->clickSpeed();
    QCoreApplication::processEvents();
    auto* menu = player.findChild<VideoSpeedComponent*>();
    ASSERT_NE(menu, nullptr);
    const int count = int(menu->logic().state.speedMap.size());
    ASSERT_NE(menu->item(count - 1), nullptr);
    const QWidget* last = menu->item(count - 1);
    // The point (width, height) lies just past the last item's corner, so the differences below
    // are the plain gaps to the menu's right and bottom edges.
    const QPoint corner = last->mapTo(menu, QPoint(last->width(), last->height()));
    EXPECT_EQ(menu->width() - corner.x(), qRound(SizeExtension::sw(10)));
    EXPECT_EQ(menu->height() - corner.y(), qRound(SizeExtension::sw(30)));
}

TEST_F(SmallDesktopVideoTest, TheLoadingPanelFillsTheVideoBox) {
    // Holding the load keeps the placeholder on screen while the box is resized.
    setup.engines.script = [](FakeMediaEngine& e) { e.loadMode = FakeMediaEngine::LoadMode::hold; };
    CompareVideoDesktopPlayer player(testPreferences(), QStringLiteral("https://a.example/c.mp4"),
                                     16, {}, nullptr, setup.environment());
    for (const QSize box : {QSize(270, 480), QSize(600, 300)}) {
        player.resize(box);
        player.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(player.view()->placeholder()->geometry(), player.view()->rect())
            << box.width() << "x" << box.height();
    }
    // Ends the held load by hand so that it is not still pending when the player is destroyed.
    setup.engines.last()->finishLoad(false);
}

TEST_F(SmallDesktopVideoTest, AVideoNotLoadedInFifteenSecondsOffersARetryThatLoadsIt) {
    setup.engines.script = [](FakeMediaEngine& e) { e.loadMode = FakeMediaEngine::LoadMode::hold; };
    CompareVideoDesktopPlayer player(testPreferences(), QStringLiteral("https://a.example/c.mp4"),
                                     16, {}, nullptr, setup.environment());
    player.resize(270, 480);
    player.show();
    auto* placeholder = qobject_cast<DesktopVideoPlaceholder*>(player.view()->placeholder());
    ASSERT_NE(placeholder, nullptr);
    // Stops one millisecond short of the limit and then takes the last one, which pins the timeout
    // to exactly that moment.
    setup.scheduler.advance(PlayerVideoView::kLoadLimitMs - 1);
    EXPECT_FALSE(placeholder->isFailed());
    setup.scheduler.advance(1);
    ASSERT_TRUE(placeholder->isFailed());
    EXPECT_EQ(placeholder->findChild<QLabel*>()->text(), QStringLiteral("加载失败，请点击重试"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(saveControlGrab(player, QStringLiteral("desktop_video_load_failed")));

    // Without the hold the retry can complete. The checks after the press need no further clock
    // step, so the reload finishes while the event is being handled.
    setup.engines.script = {};
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(placeholder, &press);
    EXPECT_FALSE(placeholder->isFailed());
    EXPECT_TRUE(player.view()->isInitialized());
    EXPECT_EQ(setup.engines.last()->loads.back().location,
              QStringLiteral("https://a.example/c.mp4"));
}

TEST_F(SmallDesktopVideoTest, GrabsThePronunciationTablePlayerWhileLoading) {
    setup.engines.script = [](FakeMediaEngine& e) { e.loadMode = FakeMediaEngine::LoadMode::hold; };
    PronunciationTableDesktopPlayer player(testPreferences(),
                                           QStringLiteral("https://a.example/nv3.mp4"),
                                           {false, true}, nullptr, setup.environment());
    player.resize(444, 260);
    player.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(saveControlGrab(player, QStringLiteral("pronunciation_table_desktop_player")));
    // Width and height are whole pixels, so the ratio can only be matched within a small
    // tolerance.
    EXPECT_NEAR(qreal(player.view()->width()) / player.view()->height(),
                PronunciationTableDesktopPlayer::kAspectRatio, 0.02);
    setup.engines.last()->finishLoad(false);
}

}  // namespace
