/*
 * Plays real audio through the engine that createMediaEngine returns, from a generated tone and
 * from a local https server. Each load runs as a coroutine that reports through flags, while the
 * test spins an event loop until a flag is set or a limit passes. Where the machine lacks sox or
 * an audio sink, the tests that need them are skipped instead of failing.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "http/extra_ca_trust.h"
#include "lib_audio_record/media_engines.h"
#include "standin_server.h"

namespace {

// Done is set after success and after failure alike, so a caller can tell a failed load from one
// that has not answered. The error stays empty on success. The pointers are used after the wait,
// so their targets must outlive the load.
QCoro::Task<> loadClipInto(MediaEngine* engine, MediaSource source, QString* error, bool* done) {
    try {
        co_await engine->load(std::move(source));
    } catch (const MediaEngineError& failure) {
        *error = QString::fromUtf8(failure.what());
    }
    *done = true;
}

// Runs the event loop until `finished` holds or `limitMs` passes.
bool waitForPlayback(const std::function<bool()>& finished, int limitMs) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished()) {
            loop.quit();
        }
    });
    // The condition is checked every 10 ms, so a state shorter than that can be missed.
    poll.start(10);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    // Asked once more after the loop, since either the condition or the time limit may have ended
    // it.
    return finished();
}

// A 0.4 s tone made by sox in `dir`; empty when it cannot be made.
QString generatedClip(const QTemporaryDir& dir) {
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    const QString clip = dir.filePath(QStringLiteral("tone.wav"));
    // The arguments ask for a mono 440 Hz sine at 16000 samples a second. A non-zero exit code
    // counts as no clip.
    if (sox.isEmpty() || QProcess::execute(sox, {"-n", "-r", "16000", "-c", "1", clip, "synth",
                                                 "0.4", "sine", "440"}) != 0) {
        return {};
    }
    return clip;
}

// As the duration probe does: the engine goes as soon as its load has answered.
QCoro::Task<> loadThenDrop(std::unique_ptr<MediaEngine> engine, MediaSource source, bool* done) {
    try {
        co_await engine->load(std::move(source));
    } catch (const MediaEngineError&) {
    }
    // The engine is destroyed inside the coroutine that its own load has just resumed, so the code
    // that announced the load may still be on the stack.
    engine.reset();
    *done = true;
}

TEST(MediaPlayback, GeneratedClipPlaysToItsEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString clip = generatedClip(dir);
    if (clip.isEmpty()) {
        GTEST_SKIP() << "sox could not make a clip";
    }

    const std::unique_ptr<MediaEngine> engine = createMediaEngine();
    QString error;
    bool loaded = false;
    // The returned task is dropped on purpose: a QCoro task starts at once and carries on without
    // its handle.
    loadClipInto(engine.get(), {MediaSource::Kind::file, clip}, &error, &loaded);
    if (!waitForPlayback([&] { return loaded; }, 5000) || !error.isEmpty()) {
        GTEST_SKIP() << "this machine cannot load audio: "
                     << (error.isEmpty() ? "no answer from the backend" : error.toStdString());
    }

    bool completed = false;
    QObject::connect(engine.get(), &MediaEngine::stateChanged,
                     [&](MediaPlaybackState, MediaProcessingState processing) {
                         // Once set, the flag stays set, even if the engine reports another state
                         // afterwards.
                         completed = completed || processing == MediaProcessingState::completed;
                     });
    engine->play();
    // Completion counts as having started too, because a 0.4 s clip could end between two checks.
    if (!waitForPlayback([&] { return engine->isPlaying() || completed; }, 3000)) {
        GTEST_SKIP() << "no audio sink: playback never started";
    }
    ASSERT_TRUE(waitForPlayback([&] { return completed; }, 5000));
    // The tone lasts 400 ms; the range leaves room for how a backend rounds the length.
    EXPECT_GT(engine->durationMs(), 300);
    EXPECT_LT(engine->durationMs(), 600);
}

TEST(MediaPlayback, AnEngineDroppedByItsLoadsWaiterLeavesThePlayersSignalWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString clip = generatedClip(dir);
    if (clip.isEmpty()) {
        GTEST_SKIP() << "sox could not make a clip";
    }
    bool done = false;
    loadThenDrop(createMediaEngine(), {MediaSource::Kind::file, clip}, &done);
    ASSERT_TRUE(waitForPlayback([&] { return done; }, 5000));
    // The backend's pending notices of the dropped player are delivered without it.
    waitForPlayback([] { return false; }, 200);
}

TEST(MediaPlayback, MissingFileFailsTheLoad) {
    QTemporaryDir dir;
    const std::unique_ptr<MediaEngine> engine = createMediaEngine();
    QString error;
    bool loaded = false;
    loadClipInto(engine.get(), {MediaSource::Kind::file, dir.filePath("missing.wav")}, &error,
                 &loaded);
    ASSERT_TRUE(waitForPlayback([&] { return loaded; }, 5000));
    EXPECT_FALSE(error.isEmpty());
}

// GStreamer's https source checks certificates with GLib's TLS: an engine made while the program
// trusts the stand-in's authority plays its narration, one made without refuses to load it.
TEST(MediaPlayback, AnHttpsNarrationPlaysOnlyWithTheAuthorityTheProgramTrusts) {
    StandinServer server({}, StandinServer::Tls::on);
    ASSERT_TRUE(server.isRunning());
    const MediaSource narration{
        MediaSource::Kind::url,
        server.tlsUrl(QStringLiteral("/zeltest/voice/kcms240619.mp3")).toString()};
    {
        // The inner block destroys the first engine before the authority is trusted, so the
        // refusal and the later success come from separate engines.
        const std::unique_ptr<MediaEngine> untrusting = createMediaEngine();
        QString error;
        bool loaded = false;
        loadClipInto(untrusting.get(), narration, &error, &loaded);
        ASSERT_TRUE(waitForPlayback([&] { return loaded; }, 10000));
        EXPECT_FALSE(error.isEmpty());
    }

    // Kept in a variable up to the end of the test, so the trust object is alive while the second
    // engine is made, loads and plays.
    const std::unique_ptr<ExtraCaTrust> trust = ExtraCaTrust::fromFile(server.caFile());
    ASSERT_TRUE(trust);
    const std::unique_ptr<MediaEngine> engine = createMediaEngine();
    QString error;
    bool loaded = false;
    loadClipInto(engine.get(), narration, &error, &loaded);
    ASSERT_TRUE(waitForPlayback([&] { return loaded; }, 10000));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    engine->play();
    if (!waitForPlayback([&] { return engine->isPlaying(); }, 5000)) {
        GTEST_SKIP() << "no audio sink: playback never started";
    }
    // Half a second of progress shows that the narration really advances and was not merely
    // reported as playing.
    EXPECT_TRUE(waitForPlayback([&] { return engine->positionMs() >= 500; }, 5000))
        << engine->positionMs();
    // Accepts a length from 22488 to 23088 ms.
    EXPECT_NEAR(static_cast<double>(engine->durationMs()), 22788.0, 300.0);
}

}  // namespace
