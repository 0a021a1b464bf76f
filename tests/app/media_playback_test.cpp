/*
 * Plays a short generated tone through the engine to its end, and checks that loading a missing
 * file reports an error. Loading is a coroutine that the tests start without awaiting; it writes
 * its outcome through pointers to their locals, while waitForPlayback turns the event loop until a
 * flag changes. A host without sox, a working backend or sound output skips the playback test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "lib_audio_record/qt_media_engine.h"

namespace {

// `done` is set on success and on a MediaEngineError alike, so a waiter wakes either way; an empty
// `error` then means the clip loaded.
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
    poll.start(10);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    // Asked once more because the loop also ends at the limit, and the caller needs to tell the
    // two endings apart.
    return finished();
}

TEST(MediaPlayback, GeneratedClipPlaysToItsEnd) {
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    if (sox.isEmpty()) {
        GTEST_SKIP() << "sox is not installed, no clip to play";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString clip = dir.filePath(QStringLiteral("tone.wav"));
    const int rc = QProcess::execute(
        sox, {"-n", "-r", "16000", "-c", "1", clip, "synth", "0.4", "sine", "440"});
    if (rc != 0) {
        GTEST_SKIP() << "sox could not make the clip (exit " << rc << ")";
    }

    QtMediaEngine engine;
    QString error;
    bool loaded = false;
    loadClipInto(&engine, {MediaSource::Kind::file, clip}, &error, &loaded);
    if (!waitForPlayback([&] { return loaded; }, 5000) || !error.isEmpty()) {
        GTEST_SKIP() << "this machine cannot load audio: "
                     << (error.isEmpty() ? "no answer from the backend" : error.toStdString());
    }

    bool completed = false;
    QObject::connect(&engine, &MediaEngine::stateChanged,
                     [&](MediaPlaybackState, MediaProcessingState processing) {
                         // Latched, so a state change that follows completion cannot clear it
                         // between two polls.
                         completed = completed || processing == MediaProcessingState::completed;
                     });
    engine.play();
    // The clip may end between two polls, so having completed also counts as having started.
    if (!waitForPlayback([&] { return engine.isPlaying() || completed; }, 3000)) {
        GTEST_SKIP() << "no audio sink: playback never started";
    }
    ASSERT_TRUE(waitForPlayback([&] { return completed; }, 5000));
    // The clip is 0.4 s, or 400 ms; the bounds leave room for backend rounding.
    EXPECT_GT(engine.durationMs(), 300);
    EXPECT_LT(engine.durationMs(), 600);
}

TEST(MediaPlayback, MissingFileFailsTheLoad) {
    QTemporaryDir dir;
    QtMediaEngine engine;
    QString error;
    bool loaded = false;
    loadClipInto(&engine, {MediaSource::Kind::file, dir.filePath("missing.wav")}, &error, &loaded);
    ASSERT_TRUE(waitForPlayback([&] { return loaded; }, 5000));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
