/*
 * Drives the video overlay and the speed menu against a fake engine and a fake scheduler, with a
 * real controller between them. Calls go mostly straight to the logic objects, and the results are
 * read back from the engine's recorded seeks, the controller's speed and the widgets' state.
 * Overlay and menu are separate objects that share one controller, so several cases act on one and
 * look at the other. Time moves by hand through the scheduler, except where a shown window has to
 * be laid out or a mouse click delivered by the real event loop.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/tap_target.h"
#include "new/component/video_player_controls/video_player_controls_component.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/dialog_overlay_fixture.h"
#include "support/test_app_context.h"

namespace {

class VideoControlsTest : public ::testing::Test {
protected:
    // The length is set before the load, and the load comes before the controller takes the
    // engine, so a case starts with a 60000 ms video already attached. The reload callback does
    // nothing because no case here asks for another address.
    VideoControlsTest() : controller(scheduler) {
        engine.durationOnLoad = 60000;
        engine.load({MediaSource::Kind::url, QStringLiteral("https://a.example/course.mp4")});
        controller.setController(&engine, [](const QString&, std::optional<double>) {});
    }

    // The component gets no parent, so the returned pointer is its sole owner and resetting it or
    // leaving the scope destroys the overlay.
    std::unique_ptr<VideoPlayerControlsComponent> controls(bool isTask = false) {
        VideoPlayerControlsSettings settings;
        settings.isTask = isTask;
        settings.controller = &controller;
        return std::make_unique<VideoPlayerControlsComponent>(settings, scheduler,
                                                              appContext().tasks());
    }
    // The controls with every button, laid over the whole of `video`.
    VideoPlayerControlsComponent* overVideo(QWidget& video) {
        VideoPlayerControlsSettings settings;
        settings.controller = &controller;
        settings.showSpeedButton = true;
        settings.showFullScreenButton = true;
        // The overlay is a child of the video widget, which deletes it. The returned pointer must
        // therefore not be used after the video is gone.
        auto* overlay = new VideoPlayerControlsComponent(settings, scheduler, appContext().tasks(),
                                                         nullptr, &video);
        overlay->setGeometry(video.rect());
        return overlay;
    }
    static void tapItem(VideoSpeedComponent& menu, int index) {
        auto* item = qobject_cast<TapTarget*>(menu.item(index));
        // A failed assertion leaves just this helper, not the calling case, which then goes on
        // without the tap.
        ASSERT_NE(item, nullptr);
        item->tap();
    }

    // The controller is built from the scheduler and later holds the engine's address, so it is
    // declared last: members are destroyed in reverse order and it goes before both.
    FakeMediaScheduler scheduler;
    FakeMediaEngine engine;
    PlayerVideoController controller;
};

TEST_F(VideoControlsTest, APendingStudyTaskRefusesSeekingAndSpeed) {
    struct Case {
        bool isTask;
        bool refused;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.isTask);
        OverlayWindow window;
        // The controller and engine live through both rounds, so speed and seeks are reset to keep
        // one round's result out of the next.
        controller.setSpeed(1.0);
        engine.seeks.clear();
        auto overlay = controls(c.isTask);
        VideoSpeedComponent menu(testPreferences(), &controller, c.isTask);

        overlay->logic().seekFromBar(c.isTask, 30000);
        menu.logic().switchSpeed();
        // Index 2 is the 1.5 entry, as the accepted round shows. The refused round taps the same
        // entry and must stay at 1.0.
        tapItem(menu, 2);
        window.settle();

        EXPECT_EQ(window.openTags().contains("pass_task_dialog"), c.refused);
        EXPECT_EQ(engine.seeks.empty(), c.refused);
        // The menu closes after the tap whether or not the speed was accepted.
        EXPECT_FALSE(menu.logic().state.showSpeed);
        EXPECT_EQ(controller.speed, c.refused ? 1.0 : 1.5);
        EXPECT_EQ(overlay->speedLabel(), c.refused ? "倍速" : "1.5x");
        if (!c.refused) {
            // An accepted speed is also stored in the preferences, and the video is playing
            // afterwards.
            EXPECT_EQ(testPreferences().getDouble(QStringLiteral("courseVideoSpeed")), 1.5);
            EXPECT_TRUE(engine.isPlaying());
        }
    }
}

TEST_F(VideoControlsTest, AnOfferedSpeedIsShownAndAnOtherOneIsNot) {
    struct Case {
        double controllerSpeed;
        const char* label;
    };
    // 2.0 keeps one decimal and 0.75 keeps two, while 1.25 is not on offer and falls back to the
    // plain caption, the same one shown at speed 1.0.
    for (const Case& c : {Case{2.0, "2.0x"}, Case{0.75, "0.75x"}, Case{1.25, "倍速"}}) {
        // The field is written directly and before the overlay is built, so the label has to come
        // from what the controller holds at construction.
        controller.speed = c.controllerSpeed;
        auto overlay = controls();
        EXPECT_EQ(overlay->speedLabel(), c.label) << c.controllerSpeed;
    }
}

TEST_F(VideoControlsTest, AfterAReloadTheOverlayAndMenuHideFourSecondsLater) {
    for (bool reloaded : {true, false}) {
        // The flag must be set before the overlay and menu are created, since nothing later in the
        // round tells them about a reload.
        controller.isReloaded = reloaded;
        auto overlay = controls();
        VideoSpeedComponent menu(testPreferences(), &controller, false);
        menu.logic().switchSpeed();
        // Stopping 1 ms short of the limit and then adding that 1 ms pins the hide to the exact
        // moment. In the round without a reload both stay visible past it.
        scheduler.advance(VideoPlayerControlsLogic::forcedHideMs - 1);
        EXPECT_TRUE(overlay->logic().state.showControls.value());
        scheduler.advance(1);
        EXPECT_EQ(overlay->logic().state.showControls.value(), !reloaded);
        EXPECT_EQ(menu.logic().state.showSpeed, !reloaded);

        // The pointer entering the video shows the overlay again and cancels the hide.
        overlay->logic().onEnter();
        EXPECT_TRUE(overlay->logic().state.showControls.value());
    }
}

TEST_F(VideoControlsTest, TapsAndPointerExitToggleTheOverlayAndATapClosesTheMenu) {
    auto overlay = controls();
    VideoSpeedComponent menu(testPreferences(), &controller, false);
    // The click is made on the overlay, yet it opens the menu, which was never handed to it.
    overlay->logic().clickSpeed();
    ASSERT_TRUE(menu.logic().state.showSpeed);

    overlay->logic().switchControls();
    EXPECT_FALSE(overlay->logic().state.showControls.value());
    EXPECT_FALSE(menu.logic().state.showSpeed);
    // The overlay is hidden at this point, and the pointer leaving brings it back: leaving toggles
    // and does not simply hide.
    overlay->logic().onExit();
    EXPECT_TRUE(overlay->logic().state.showControls.value());
}

TEST_F(VideoControlsTest, PlayAfterCompletionStartsFromTheBeginning) {
    auto overlay = controls();
    overlay->logic().onComplete();
    EXPECT_FALSE(overlay->logic().state.isPlaying.value());
    overlay->logic().clickPlayer();
    ASSERT_FALSE(engine.seeks.empty());
    // The first recorded seek has to be the one to 0, so playback does not resume from the end.
    EXPECT_EQ(engine.seeks.front(), 0);
    EXPECT_TRUE(engine.isPlaying());
}

TEST_F(VideoControlsTest, ClosingTheOverlayLeavesTheRegistryAndTheHandle) {
    {
        // The inner scope destroys the overlay while the controller lives on. The controller keeps
        // a plain pointer to the overlay's logic, which would dangle if closing did not clear it.
        auto overlay = controls();
        EXPECT_EQ(controller.listener, &overlay->logic());
    }
    EXPECT_EQ(controller.listener, nullptr);
    EXPECT_FALSE(ControllerRegistry::instance().isRegistered<VideoPlayerControlsLogic>());
}

TEST_F(VideoControlsTest, ThePointerOverASpeedMarksThatItemOnly) {
    auto overlay = controls();
    VideoSpeedComponent menu(testPreferences(), &controller, false);
    menu.logic().switchSpeed();
    QWidget* second = menu.item(1);
    ASSERT_NE(second, nullptr);

    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // sendEvent delivers before it returns, so the hover state can be read on the next line
    // without running the event loop.
    QCoreApplication::sendEvent(second, &enter);
    EXPECT_EQ(menu.logic().state.hoverIndex.value(), 1);
    EXPECT_EQ(menu.item(1), second);  // restyled, not rebuilt under the pointer
    // The hovered entry has background alpha 128 and a resting one 102. A hover index of -1 stands
    // for no entry.
    EXPECT_TRUE(second->styleSheet().contains("rgba(0,0,0,128)"));
    EXPECT_TRUE(menu.item(0)->styleSheet().contains("rgba(0,0,0,102)"));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(second, &leave);
    EXPECT_EQ(menu.logic().state.hoverIndex.value(), -1);
    EXPECT_TRUE(second->styleSheet().contains("rgba(0,0,0,102)"));
}

// The bar seeks where it is clicked, as it does where its knob is let go.
TEST_F(VideoControlsTest, AClickOnTheProgressGrooveSeeksThere) {
    // The expected values are fractions of the 60000 ms length: 0.25 gives 15000, 0.5 gives 30000
    // and 0.9 gives 54000.
    const struct {
        double fraction;
        qint64 expected;
    } cases[] = {{0.25, 15000}, {0.5, 30000}, {0.9, 54000}};
    QWidget video;
    video.resize(640, 360);
    VideoPlayerControlsSettings settings;
    settings.controller = &controller;
    auto* overlay = new VideoPlayerControlsComponent(settings, scheduler, appContext().tasks(),
                                                     nullptr, &video);
    overlay->setGeometry(video.rect());
    // The window has to be exposed before the bar is measured, because the click position is
    // computed from its laid-out width.
    video.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&video));
    // Reporting a position and length first gives the bar its range, without which a click could
    // not be turned into a time.
    overlay->logic().onProgress(0, 60000);
    QSlider* bar = overlay->progressBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        engine.seeks.clear();
        const QPoint at(qRound(bar->width() * c.fraction), bar->height() / 2);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);
        // The seek may arrive after the click has returned, so it is waited for. The size check
        // after it makes sure one click gives one seek.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !engine.seeks.empty(); }));
        EXPECT_EQ(engine.seeks.size(), 1u);
        // Within a few pixels' worth of the point clicked.
        EXPECT_NEAR(double(engine.seeks.front()), double(c.expected), 60000.0 * 8 / bar->width());
        // The position goes back to 0 so that the next click starts from the same knob place.
        overlay->logic().onProgress(0, 60000);
    }
}

// A portrait video (the compare course's, in a window 768 high) is about as wide as what its bar
// holds: the bar gives up its gaps and part of the progress bar, never a part of a time.
TEST_F(VideoControlsTest, ANarrowBarKeepsItsTimesWholeAndItsProgressBar) {
    // 227 is the tight width and 640 the roomy one, and both must meet the same limits.
    for (const int width : {227, 640}) {
        SCOPED_TRACE(width);
        QWidget video;
        video.resize(width, 404);
        auto* overlay = overVideo(video);
        // The times are set before the window is shown, so the layout is made with the texts that
        // are then measured.
        overlay->logic().onProgress(5000, 10000);
        video.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&video));
        QCoreApplication::processEvents();

        const QList<QLabel*> labels = overlay->findChildren<QLabel*>();
        ASSERT_FALSE(labels.isEmpty());
        for (const QLabel* label : labels) {
            SCOPED_TRACE(label->text().toStdString());
            // A label at least as wide as its size hint shows its text uncut. The next check maps
            // its right edge into the video's coordinates, so a label that is whole but pushed
            // past the border fails too.
            EXPECT_GE(label->width(), label->sizeHint().width());
            EXPECT_LE(label->mapTo(&video, QPoint(label->width(), 0)).x(), width);
        }
        EXPECT_GE(overlay->progressBar()->width(), 16);
        EXPECT_TRUE(saveControlGrab(video, QStringLiteral("video_controls_%1_wide").arg(width)));
    }
}

TEST_F(VideoControlsTest, GrabsTheControlsWithTheSpeedMenu) {
    QWidget video;
    video.setObjectName(QStringLiteral("grabVideo"));
    video.setAttribute(Qt::WA_StyledBackground);
    // The selector names the widget, so the background does not spread to the controls lying on
    // it.
    video.setStyleSheet(QStringLiteral("#grabVideo { background: #2f4f5a; }"));
    video.resize(640, 360);
    auto* overlay = overVideo(video);
    auto* menu = new VideoSpeedComponent(testPreferences(), &controller, false, &video);
    overlay->logic().onProgress(83000, 300000);
    overlay->logic().clickSpeed();
    menu->logic().onEnter(2);
    // This puts the menu at x 550 and y 150, which leaves 10 pixels to its right and 60 below it
    // for the control bar.
    menu->setGeometry(640 - 90, 360 - 60 - 150, 80, 150);
    video.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(saveControlGrab(video, QStringLiteral("video_controls_speed_menu")));
    // The bar counts in milliseconds, so its value equals the reported position.
    EXPECT_EQ(overlay->progressBar()->value(), 83000);
    EXPECT_NE(menu->item(3), nullptr);
}

}  // namespace
