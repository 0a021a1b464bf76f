#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include "framework/app_context.h"
#include "lib_audio_record/media_backend.h"
#include "lib_audio_record/media_engines.h"
#include "standin_server.h"
#include "widget/video_player/mini_controller.h"

namespace {

// Sets done on failure too, so the test can skip with the backend's reason without waiting out its
// time limit.
QCoro::Task<> initializeMiniVideo(MiniController* controller, QString* error, bool* done) {
    try {
        co_await controller->initialize();
    } catch (const MediaEngineError& failure) {
        *error = QString::fromUtf8(failure.what());
    }
    *done = true;
}

QCoro::Task<> loadMediaClip(MediaEngine* engine, QString address, QString* error, bool* done) {
    try {
        // The source is built inside the coroutine and lives in its frame, so it lasts for the
        // whole load.
        const MediaSource clip{MediaSource::Kind::url, std::move(address)};
        co_await engine->load(clip);
    } catch (const MediaEngineError& failure) {
        *error = QString::fromUtf8(failure.what());
    }
    *done = true;
}

// A lesson the prone-word course lists as 5 s long.
TEST(MiniControllerMediaTest, PlaysAListedClipFromTheContentHost) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    MiniController controller(
        server.url(QStringLiteral("/content/video/prone/lesson_1.mp4")).toString(),
        createMediaEngine());
    QString error;
    bool done = false;
    appContext().tasks().start(initializeMiniVideo(&controller, &error, &done));
    if (!QTest::qWaitFor([&] { return done; }, 10000) || !error.isEmpty()) {
        GTEST_SKIP() << "this machine cannot load the video: "
                     << (error.isEmpty() ? "no answer from the backend" : error.toStdString());
    }
    EXPECT_TRUE(controller.value().isInitialized);
    // The backend may name the length just after it reports the video loaded.
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.value().duration > 0; }, 3000));
    // A listed length of 5 s allows 4701 to 5299 ms, or the exact bounds 4700 and 5300.
    EXPECT_NEAR(controller.value().duration, 5000, 300);

    appContext().tasks().start(controller.play());
    if (!QTest::qWaitFor([&] { return controller.value().position > 0; }, 5000)) {
        GTEST_SKIP() << "the backend loaded the video but playback never moved (no sink)";
    }
    // One minute lies far beyond the clip, so the seek must land on its end. The value is read
    // straight after the call, without waiting for the backend.
    controller.seekTo(60000);
    EXPECT_EQ(controller.value().position, controller.value().duration);
    bool disposed = false;
    // The lambda captures nothing: its pointers are parameters kept in the coroutine's frame,
    // because the temporary closure ends with this statement.
    appContext().tasks().start([](MiniController* c, bool* flag) -> QCoro::Task<> {
        co_await c->dispose();
        *flag = true;
    }(&controller, &disposed));
    // No event loop runs in between, so dispose has to finish within the start call.
    EXPECT_TRUE(disposed);
}

// The players lay their controls over the video view. A native video window made those native
// too, and X11 drew them opaque over the frames: the view must paint the frames itself.
TEST(MiniControllerMediaTest, TheVideoViewShowsTheFramesUnderTheControls) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    QWidget page;
    page.resize(320, 180);
    QWidget* view = mediaBackend().createVideoWidget(Qt::KeepAspectRatio, &page);
    view->setGeometry(page.rect());
    auto* controls = new QWidget(&page);
    controls->setGeometry(page.rect());
    // The plain widget covers the whole view and lies on top of it, as a player's controls would.
    controls->raise();
    page.show();
    std::unique_ptr<MediaEngine> engine = createMediaEngine();
    engine->setVideoOutput(view);
    QString error;
    bool done = false;
    appContext().tasks().start(loadMediaClip(
        engine.get(), server.url(QStringLiteral("/content/video/prone/lesson_1.mp4")).toString(),
        &error, &done));
    if (!QTest::qWaitFor([&] { return done; }, 10000) || !error.isEmpty()) {
        GTEST_SKIP() << "this machine cannot load the video: "
                     << (error.isEmpty() ? "no answer from the backend" : error.toStdString());
    }
    engine->play();
    // The band at the top of the stand-in's lesson slides, left of its title.
    const QColor band(0x2C, 0xB5, 0xC2);
    // Grabbing the page renders its widgets into an image, so the band shows up if the view paints
    // the frame and the overlay lets it through.
    const auto showsBand = [&] {
        const QColor seen = page.grab().toImage().pixelColor(12, 8);
        // Decoded colours may differ slightly from the source, so each channel may be off by up to
        // 15; red, for example, may be 29 to 59.
        return std::abs(seen.red() - band.red()) < 16 &&
               std::abs(seen.green() - band.green()) < 16 &&
               std::abs(seen.blue() - band.blue()) < 16;
    };
    // Skips when no band appeared and the position is still 0. If playback moved but the band is
    // missing, the test goes on and fails below.
    if (!QTest::qWaitFor(showsBand, 5000) && engine->positionMs() == 0) {
        GTEST_SKIP() << "the backend loaded the video but playback never moved (no sink)";
    }
    EXPECT_TRUE(showsBand());
    // Neither widget may have been given a native window, neither the view itself nor its sibling
    // above it.
    EXPECT_FALSE(view->testAttribute(Qt::WA_NativeWindow));
    EXPECT_FALSE(controls->testAttribute(Qt::WA_NativeWindow));
    engine->stop();
}

}  // namespace
