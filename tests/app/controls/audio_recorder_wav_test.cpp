/*
 * Checks that a WAV file can stand in for a microphone when it holds 16 kHz mono 16-bit PCM, and
 * that other formats are refused. Files go to a temporary folder, inspectAudioInputWav judges
 * them, and WavFileRecorder streams the result in chunks as the fake scheduler's clock is
 * advanced, so its tests need no real waiting. The two AudioRecorder tests depend on the machine:
 * one needs a capture device, the other needs there to be none, and each skips itself otherwise.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "lib_audio_record/audio_recorder.h"
#include "lib_audio_record/media_engines.h"
#include "lib_audio_record/wav_file_recorder.h"
#include "platform/audio_input_wav.h"
#include "support/audio_test_fakes.h"
#include "wav_fixture.h"

namespace {

// The name becomes part of the generated test's name, so it must be unique and made of letters,
// digits or underscores.
struct WavCase {
    const char* name;
    WavFixture fixture;
    bool usable;
};

class AudioInputWavCheck : public ::testing::TestWithParam<WavCase> {};

TEST_P(AudioInputWavCheck, AcceptsOnlyTheRecordingFormat) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.wav"));
    ASSERT_TRUE(GetParam().fixture.writeTo(path));
    const runtime::AudioInputWav wav = runtime::inspectAudioInputWav(path);
    EXPECT_EQ(wav.usable(), GetParam().usable) << wav.fault.toStdString();
    if (wav.usable()) {
        // The samples start after 12 bytes of RIFF header, 24 of fmt chunk (8 + 16) and 8 of data
        // chunk header: 12 + 24 + 8 = 44.
        EXPECT_EQ(wav.dataOffset, 44);
        EXPECT_EQ(wav.dataSize, GetParam().fixture.samples.size());
    }
}

// The sample bytes are the same whatever the arguments, so the cases differ in their declared
// format alone and a refusal can only come from those fields.
WavFixture withFields(quint16 encoding, quint16 channels, quint32 rate, quint16 bits) {
    return {encoding, channels, rate, bits, toneSamples(100, 8000)};
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AudioInputWavCheck,
    ::testing::Values(WavCase{"pcm16kMono16", withFields(1, 1, 16000, 16), true},
                      WavCase{"cdRate", withFields(1, 1, 44100, 16), false},
                      WavCase{"stereo", withFields(1, 2, 16000, 16), false},
                      WavCase{"eightBits", withFields(1, 1, 16000, 8), false},
                      WavCase{"floatSamples", withFields(3, 1, 16000, 32), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioInputWavCheckFaults, NamesWhyAFileIsRefused) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.wav"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a wave file at all");
    // Closing flushes QFile's buffer, so the inspection finds the text on disk.
    file.close();
    EXPECT_EQ(runtime::inspectAudioInputWav(text).fault, QStringLiteral("not a RIFF WAVE file"));
    EXPECT_TRUE(runtime::inspectAudioInputWav(dir.filePath(QStringLiteral("missing.wav")))
                    .fault.startsWith(QStringLiteral("cannot open")));
}

TEST(WavFileRecorderStream, PacesTheFileInRealTimeAndEndsWithIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.wav"));
    const QByteArray samples = toneSamples(1050, 8000);
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    ASSERT_TRUE((WavFixture{1, 1, 16000, 16, samples}.writeTo(path)));
    // Declared before the recorder, which is given its address, so that it is destroyed after it.
    FakeMediaScheduler scheduler;
    WavFileRecorder recorder(runtime::inspectAudioInputWav(path), &scheduler);
    QByteArray received;
    int chunks = 0;
    bool done = false;
    ASSERT_TRUE(recorder.startStream({[&](const QByteArray& chunk) {
                                          received += chunk;
                                          ++chunks;
                                      },
                                      [&] { done = true; },
                                      {}}));
    // The ticks at 100 to 500 ms bring five full chunks. The next 600 ms bring five more and then
    // the last 50 ms as a short chunk, 11 in all. The tick at 1200 ms has nothing left to send and
    // reports the end.
    scheduler.advance(500);
    EXPECT_EQ(received.size(), 5 * WavFileRecorder::kChunkBytes) << "100 ms per tick";
    scheduler.advance(600);
    EXPECT_EQ(received, samples);
    EXPECT_EQ(chunks, 11);
    EXPECT_FALSE(done) << "the end comes on the tick after the last samples";
    scheduler.advance(100);
    EXPECT_TRUE(done);
}

TEST(WavFileRecorderStream, StopEndsTheStreamOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.wav"));
    ASSERT_TRUE((WavFixture{1, 1, 16000, 16, toneSamples(1000, 8000)}.writeTo(path)));
    FakeMediaScheduler scheduler;
    WavFileRecorder recorder(runtime::inspectAudioInputWav(path), &scheduler);
    int ends = 0;
    QByteArray received;
    ASSERT_TRUE(recorder.startStream(
        {[&](const QByteArray& chunk) { received += chunk; }, [&] { ++ends; }, {}}));
    scheduler.advance(200);
    recorder.stop();
    recorder.stop();
    // This runs well past the file's 1000 ms, so a tick that survived stop() would show up as more
    // bytes or a second end.
    scheduler.advance(2000);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(received.size(), 2 * WavFileRecorder::kChunkBytes);
}

TEST(WavFileRecorderStream, AnUnusableFileRecordsNothing) {
    FakeMediaScheduler scheduler;
    WavFileRecorder recorder(runtime::inspectAudioInputWav(QStringLiteral("/nonexistent.wav")),
                             &scheduler);
    EXPECT_FALSE(recorder.startStream({}));
}

struct LevelCase {
    int amplitude;
    double expectedDb;
};

// Peak 32767 gives about -3.01 dB and peak 3277 about -23.01 dB. Amplitude 0 would give the
// logarithm of zero, minus infinity, so silence has a fixed floor instead, and an empty buffer
// shares it.
TEST(PcmLevel, IsTheRmsInDecibelsOfFullScale) {
    // A sine's RMS is its peak over sqrt(2).
    const LevelCase cases[] = {
        {32767, 20 * std::log10(32767 / std::sqrt(2.0) / 32768)},
        {3277, 20 * std::log10(3277 / std::sqrt(2.0) / 32768)},
        {0, AudioRecorder::kSilenceDb},
    };
    for (const LevelCase& level : cases) {
        EXPECT_NEAR(pcmLevelDb(toneSamples(100, level.amplitude)), level.expectedDb, 0.05)
            << level.amplitude;
    }
    EXPECT_EQ(pcmLevelDb(QByteArray()), AudioRecorder::kSilenceDb);
}

TEST(AudioRecorderInput, WithoutACaptureDeviceTheSettingDecides) {
    if (mediaBackend().hasDefaultInput()) {
        GTEST_SKIP() << "this machine has a capture device, which decides alone";
    }
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.wav"));
    const QString stereo = dir.filePath(QStringLiteral("stereo.wav"));
    // The assertions that can leave the test early come before the environment variable is
    // touched, because the variable belongs to the whole process.
    ASSERT_TRUE(withFields(1, 1, 16000, 16).writeTo(good));
    ASSERT_TRUE(withFields(1, 2, 16000, 16).writeTo(stereo));
    const QByteArray previous = qgetenv(runtime::kAudioInputWavSetting);
    qputenv(runtime::kAudioInputWavSetting, good.toUtf8());
    EXPECT_TRUE(AudioRecorder::hasInputDevice());
    qputenv(runtime::kAudioInputWavSetting, stereo.toUtf8());
    EXPECT_FALSE(AudioRecorder::hasInputDevice());
    qunsetenv(runtime::kAudioInputWavSetting);
    EXPECT_FALSE(AudioRecorder::hasInputDevice());
    qputenv(runtime::kAudioInputWavSetting, previous);
}

}  // namespace

namespace {

TEST(AudioRecorderInput, RecordsFromTheCaptureDeviceWhereThereIsOne) {
    if (!mediaBackend().hasDefaultInput()) {
        GTEST_SKIP() << "no capture device on this machine; recording reads "
                     << runtime::kAudioInputWavSetting << " instead";
    }
    const std::unique_ptr<AudioRecorder> recorder = AudioRecorder::create();
    QByteArray received;
    bool done = false;
    ASSERT_TRUE(recorder->startStream(
        {[&](const QByteArray& chunk) { received += chunk; }, [&] { done = true; }, {}}));
    // A real device delivers through the event loop, which qWaitFor keeps running for up to ten
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 10000));
    recorder->stop();
    // No events are processed after stop(), so the end must be reported before it returns.
    EXPECT_TRUE(done);
    EXPECT_EQ(received.size() % 2, 0) << "whole 16-bit samples";
}

}  // namespace
