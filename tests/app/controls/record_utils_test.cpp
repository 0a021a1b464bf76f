/*
 * Records from a generated WAV file under a fake clock and checks the segments, paths, levels and
 * final files that RecordUtils produces. A test writes its input with recordFor, starts the
 * recording as a background task, turns the clock, then stops it or lets the input run out.
 * Segment handlers append to a shared list, while lengthText takes the place of speech recognition
 * and returns byte counts. Clock turns replace real waiting, except where a child process or the
 * event loop needs real time.
 */
#include <gtest/gtest.h>

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QTemporaryDir>
#include <QTest>

#include "lib_audio_record/record_utils.h"
#include "lib_audio_record/wav_file_recorder.h"
#include "support/audio_test_fakes.h"
#include "support/fake_speech_host.h"
#include "support/file_mode.h"
#include "wav_fixture.h"

namespace {

// Returns the decoded size and the length it was told, as "1600000/1600000" for a full 50 second
// segment. Seeing both lets a test check that the audio arrived whole and that the stated length
// counts raw bytes, not base64 characters.
QCoro::Task<QString> lengthText(QString base64, qint64 length) {
    const qint64 decoded = QByteArray::fromBase64(base64.toLatin1()).size();
    co_return QStringLiteral("%1/%2").arg(decoded).arg(length);
}

struct Segment {
    QString text;
    QString path;
};

QCoro::Task<> collect(std::shared_ptr<std::vector<Segment>> into, QString text, QString path) {
    into->push_back({text, path});
    co_return;
}

// Collects the segment once `gate` has finished.
QCoro::Task<> collectAfter(QFuture<void> gate, std::shared_ptr<std::vector<Segment>> into,
                           QString text, QString path) {
    co_await gate;
    into->push_back({text, path});
}

// The outer optional tells whether the task has ended, the inner one is the stop's own result. A
// test can thus tell a stop still waiting from one that ended without a path. The task is taken by
// value, so the coroutine owns it while it runs in the background.
QCoro::Task<> stopInto(QCoro::Task<std::optional<QString>> task,
                       std::shared_ptr<std::optional<std::optional<QString>>> out) {
    *out = co_await std::move(task);
}

QCoro::Task<> startInto(QCoro::Task<QString> task, std::shared_ptr<std::optional<QString>> out) {
    *out = co_await std::move(task);
}

class RecordUtilsStream : public ::testing::Test {
protected:
    void recordFor(int wavMs) {
        wav = dir.filePath(QStringLiteral("input.wav"));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // argument.
        ASSERT_TRUE((WavFixture{1, 1, 16000, 16, toneSamples(wavMs, 6000)}.writeTo(wav)));
    }
    RecordUtils::SegmentHandler handler() {
        const auto into = segments;
        // The lambda is not a coroutine itself: it hands collect its own copy of the shared
        // pointer, so a suspended task does not depend on the lambda's captures.
        return [into](QString text, QString path) { return collect(into, text, path); };
    }

    QTemporaryDir dir;
    QString wav;
    FakeMediaScheduler scheduler;
    std::shared_ptr<std::vector<Segment>> segments = std::make_shared<std::vector<Segment>>();
    // The factory reads `wav` when it is called, so recordFor must set the path before a recording
    // starts. The scheduler is declared earlier because this initialiser takes it, and it is
    // destroyed after the recorder.
    RecordUtils record{scheduler, &lengthText, [this] {
                           return std::make_unique<WavFileRecorder>(
                               runtime::inspectAudioInputWav(wav), &scheduler);
                       }};
};

TEST_F(RecordUtilsStream, CutsFiftySecondSegmentsAndAFinalOneAtTheStop) {
    recordFor(125000);
    const QString pcm = dir.filePath(QStringLiteral("t1.pcm"));
    auto started = std::make_shared<std::optional<QString>>();
    appContext().tasks().start(startInto(record.startRecordStream(pcm, handler()), started));
    // 120 s pass the cuts at 50 s and 100 s, leaving 20 s for the stop. The 125 s input is longer,
    // so the recording does not end by itself first.
    turnClock(scheduler, 120000);
    ASSERT_EQ(segments->size(), 2u);
    const std::optional<std::optional<QString>> stopped =
        driveTask(record.stopRecord(handler()), scheduler);
    ASSERT_TRUE(stopped && *stopped);
    EXPECT_EQ(**stopped, dir.filePath(QStringLiteral("t1.mp3")));
    // This compares the optional itself, so a start that was not released fails the check instead
    // of being dereferenced.
    EXPECT_EQ(*started, **stopped) << "the start is released with the stop's path";
    ASSERT_EQ(segments->size(), 3u);
    // A cut and a 100 ms chunk that fall due together may go either way.
    const qint64 seconds[] = {50, 50, 20};
    qint64 total = 0;
    for (int i = 0; i < 3; ++i) {
        const Segment& segment = (*segments)[static_cast<size_t>(i)];
        EXPECT_EQ(segment.path,
                  dir.filePath(QStringLiteral("osr_segments/t1_segment_%1.pcm").arg(i + 1)));
        const qint64 size = QFileInfo(segment.path).size();
        // One second is 16000 samples of 2 bytes, or 32000 bytes, so a full segment is about
        // 1600000. The tolerance is one chunk; the exact total below shows that a chunk shifted at
        // a cut is neither lost nor doubled.
        EXPECT_NEAR(size, seconds[i] * 32000, WavFileRecorder::kChunkBytes) << i;
        // QString::arg replaces both %1 markers with the same size.
        EXPECT_EQ(segment.text, QStringLiteral("%1/%1").arg(size)) << "DataLen is the byte count";
        total += size;
    }
    EXPECT_EQ(QFileInfo(pcm).size(), total) << "the segments hold the whole recording";
    EXPECT_EQ(total, 120 * 32000);
}

// The segments of a spoken answer are the learner's voice: for the learner alone.
TEST_F(RecordUtilsStream, SegmentsAndTheirFolderAreOwnerOnly) {
    recordFor(55000);
    const QString pcm = dir.filePath(QStringLiteral("spoken.pcm"));
    auto started = std::make_shared<std::optional<QString>>();
    appContext().tasks().start(startInto(record.startRecordStream(pcm, handler()), started));
    // 51 s is just past the first cut, so one segment file exists while the recording still runs.
    turnClock(scheduler, 51000);
    ASSERT_EQ(segments->size(), 1u);
    EXPECT_EQ(fileModeOf(segments->front().path), 0600u);
    EXPECT_EQ(fileModeOf(QFileInfo(segments->front().path).path()), 0700u);
    ASSERT_TRUE(driveTask(record.stopRecord(handler()), scheduler));
}

TEST_F(RecordUtilsStream, TheStopWaitsForACutSegmentStillBeingRecognised) {
    recordFor(80000);
    const QString pcm = dir.filePath(QStringLiteral("held.pcm"));
    auto gate = std::make_shared<QPromise<void>>();
    // The future stays unfinished until gate->finish(), which holds back the segment cut at 50 s.
    gate->start();
    const auto into = segments;
    RecordUtils::SegmentHandler held = [into, gate](QString text, QString path) {
        return collectAfter(gate->future(), into, std::move(text), std::move(path));
    };
    auto started = std::make_shared<std::optional<QString>>();
    appContext().tasks().start(startInto(record.startRecordStream(pcm, held), started));
    turnClock(scheduler, 60000);
    auto stopped = std::make_shared<std::optional<std::optional<QString>>>();
    // The stop gets the ungated handler, so only the cut segment is held. An empty list below
    // therefore shows that the last 10 s wait their turn behind it.
    appContext().tasks().start(stopInto(record.stopRecord(handler()), stopped));
    // Real waits alternate with clock turns so that queued events and timers both get a chance to
    // end the stop too early.
    for (int second = 0; second < 20; ++second) {
        QTest::qWait(20);
        turnClock(scheduler, 1000);
    }
    EXPECT_FALSE(stopped->has_value()) << "the stop ended with a segment still out";
    EXPECT_TRUE(segments->empty());
    gate->finish();
    // The limit of 600 turns makes a stop that does not end fail the test rather than hang it.
    for (int second = 0; second < 600 && !stopped->has_value(); ++second) {
        QTest::qWait(5);
        turnClock(scheduler, 1000);
    }
    ASSERT_TRUE(stopped->has_value());
    // The cut segment's text comes first, the stop's rest after it.
    ASSERT_EQ(segments->size(), 2u);
    EXPECT_EQ((*segments)[0].path, dir.filePath(QStringLiteral("osr_segments/held_segment_1.pcm")));
    EXPECT_EQ((*segments)[1].path, dir.filePath(QStringLiteral("osr_segments/held_segment_2.pcm")));
}

TEST_F(RecordUtilsStream, AStreamEndingByItselfStillHasItsLastSegmentRecognised) {
    recordFor(30000);
    const QString pcm = dir.filePath(QStringLiteral("short.pcm"));
    auto started = std::make_shared<std::optional<QString>>();
    appContext().tasks().start(startInto(record.startRecordStream(pcm, handler()), started));
    // The 30 s input runs out before the first cut at 50 s, so its one segment comes from the end
    // of the stream, through the handler given to the start.
    turnClock(scheduler, 45000);
    // The end's conversion runs in a child process, in real time: on a busy machine the clock
    // turns on until it has released the start.
    for (int second = 0; second < 600 && !started->has_value(); ++second) {
        turnClock(scheduler, 1000);
    }
    ASSERT_EQ(segments->size(), 1u);
    EXPECT_EQ(QFileInfo(segments->front().path).size(), 30 * 32000);
    EXPECT_EQ(*started, dir.filePath(QStringLiteral("short.mp3")));
}

TEST_F(RecordUtilsStream, APlainRecordingIsAWavFileOfEverySample) {
    recordFor(2000);
    // The test does not create the `compare` folder, so the recording has to.
    const QString target = dir.filePath(QStringLiteral("compare/take.wav"));
    record.startRecord(target);
    // Half a second more than the input lasts, so all of its samples are read before the stop.
    turnClock(scheduler, 2500);
    const std::optional<std::optional<QString>> stopped = driveTask(record.stopRecord(), scheduler);
    ASSERT_TRUE(stopped && *stopped);
    EXPECT_EQ(**stopped, target);
    const runtime::AudioInputWav written = runtime::inspectAudioInputWav(target);
    ASSERT_TRUE(written.usable()) << written.fault.toStdString();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Skipping to the data offset leaves the header out and compares the samples byte for byte.
    EXPECT_EQ(file.readAll().mid(static_cast<qsizetype>(written.dataOffset)),
              toneSamples(2000, 6000));
    EXPECT_TRUE(segments->empty()) << "a plain recording cuts no segments";
}

TEST(RecordUtilsLevel, TheStreamsLevelGoesToTheSharedSink) {
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("input.wav"));
    ASSERT_TRUE((WavFixture{1, 1, 16000, 16, toneSamples(3000, 16000)}.writeTo(wav)));
    FakeMediaScheduler scheduler;
    std::vector<double> levels;
    RecordUtils record{scheduler, &lengthText,
                       [&] {
                           return std::make_unique<WavFileRecorder>(
                               runtime::inspectAudioInputWav(wav), &scheduler);
                       },
                       [&levels](double percent) { levels.push_back(percent); }};
    appContext().tasks().start(record.startRecordStream(dir.filePath(QStringLiteral("t.pcm")),
                                                        RecordUtils::SegmentHandler()));
    turnClock(scheduler, 1000);
    // 1000 ms holds five 200 ms steps; asking for four leaves room for one at the edge.
    ASSERT_GE(levels.size(), 4u) << "every 200 ms";
    EXPECT_GT(levels.back(), 50.0) << "a loud tone is well above silence";
    EXPECT_LE(levels.back(), 100.0);
    // Driving the stop to its end also releases the start task while the scheduler and `levels` it
    // works with still exist.
    driveTask(record.stopRecord(), scheduler);
}

TEST(RecordUtilsNames, SegmentFilesLieBesideTheRecording) {
    // The extension is dropped before the segment number is added, and a name without one is used
    // whole. For the mp3, the match ignores case and leaves the folder `/r.pcm` as it is.
    EXPECT_EQ(RecordUtils::segmentPath("/r/t1.pcm", 2), "/r/osr_segments/t1_segment_2.pcm");
    EXPECT_EQ(RecordUtils::segmentPath("/r/take", 1), "/r/osr_segments/take_segment_1.pcm");
    EXPECT_EQ(RecordUtils::mp3PathOf("/r.pcm/t1.PCM"), "/r.pcm/t1.mp3");
}

}  // namespace
