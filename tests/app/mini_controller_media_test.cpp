#include <gtest/gtest.h>

#include <QTest>

#include "framework/app_context.h"
#include "lib_audio_record/media_engines.h"
#include "standin_server.h"
#include "widget/video_player/mini_controller.h"

namespace {

QCoro::Task<> initializeMiniVideo(MiniController* controller, QString* error, bool* done) {
    try {
        co_await controller->initialize();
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
    EXPECT_NEAR(controller.value().duration, 5000, 300);

    appContext().tasks().start(controller.play());
    if (!QTest::qWaitFor([&] { return controller.value().position > 0; }, 5000)) {
        GTEST_SKIP() << "the backend loaded the video but playback never moved (no sink)";
    }
    // 60000 ms lies far beyond the clip of about 5000 ms, so the position must stop at the
    // duration, and at once, since no event loop runs before the check.
    controller.seekTo(60000);
    EXPECT_EQ(controller.value().position, controller.value().duration);
    bool disposed = false;
    // Pointers are passed as parameters, not captured: parameters live in the coroutine's frame,
    // captures in the temporary lambda.
    appContext().tasks().start([](MiniController* c, bool* flag) -> QCoro::Task<> {
        co_await c->dispose();
        *flag = true;
    }(&controller, &disposed));
    EXPECT_TRUE(disposed);
}

}  // namespace
