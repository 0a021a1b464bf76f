/*
 * Runs the speech engine client against a scripted host and a fake media scheduler, with a WAV
 * file in place of the microphone. A test sets the host's replies, starts a task, and lets
 * driveTask or turnClock move the virtual clock, so 30 second timeouts pass without real waiting.
 * Work done by a child process, such as the MP3 conversion, does need real time and is awaited
 * with qWaitFor while the clock stands still. The checks cover the returned text, the calls the
 * host saw, the files left on disk and the level shown.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "framework/app_context.h"
#include "lib_audio_record/wav_file_recorder.h"
#include "platform_channel/nerio_engine_platform_channel.h"
#include "support/audio_test_fakes.h"
#include "support/fake_speech_host.h"
#include "support/installed_ui_presenter.h"
#include "utils/test/test_engine_utils.h"
#include "utils/toast_utils.h"
#include "wav_fixture.h"

namespace {

// The client on a scripted host, recording a tone WAV on the virtual clock.
class NerioChannelFixture : public ::testing::Test {
protected:
    NerioChannelFixture() {
        wavPath = dir.filePath(QStringLiteral("input.wav"));
        samples = toneSamples(3000, 8000);
        WavFixture{1, 1, 16000, 16, samples}.writeTo(wavPath);
        // Default replies for a normal run, so that a test scripts only what differs.
        host.replies["startRecord"] = FakeSpeechHost::text("引擎初始化成功，开始录音");
        host.replies["stopRecord"] = FakeSpeechHost::text("录音已停止，正在处理...");
    }

    // Calls the host held are answered and their waiting steps run out before the client goes.
    void TearDown() override {
        host.answerHeldCalls();
        turnClock(scheduler, 100);
    }

    // The factory reads wavPath when it is called, not when it is made. That matters because the
    // client member is built before the constructor body sets the path and writes the WAV. Each
    // recorder gets its own inspection of the file.
    NerioEnginePlatformChannel::RecorderFactory wavRecorders() {
        return [this] {
            return std::make_unique<WavFileRecorder>(runtime::inspectAudioInputWav(wavPath),
                                                     &scheduler);
        };
    }

    QTemporaryDir dir;
    QString wavPath;
    QByteArray samples;
    FakeMediaScheduler scheduler;
    FakeSpeechHost host;
    // Declared last, so it is built after the scheduler and host it refers to and destroyed before
    // them.
    NerioEnginePlatformChannel client{host.messenger, scheduler, appContext().tasks(),
                                      wavRecorders()};
};

// One row of the stop table: how the host is scripted, the exact text stopWindows must return, and
// how many status queries it may send on the way.
struct StopCase {
    const char* name;
    std::function<void(FakeSpeechHost&)> script;
    std::string returned;
    int statusQueries;
};

class NerioStopOutcome : public NerioChannelFixture,
                         public ::testing::WithParamInterface<StopCase> {};

// No recording is started here, so the outcome depends on the host's replies alone. In each row
// stopRecord is sent exactly once, also when its reply is an error or never comes.
TEST_P(NerioStopOutcome, ReturnsTheTextOfTheTable) {
    GetParam().script(host);
    const std::optional<QString> result = driveTask(client.stopWindows(), scheduler);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->toStdString(), GetParam().returned);
    EXPECT_EQ(host.count("getEvaluationStatus"), GetParam().statusQueries);
    EXPECT_EQ(host.count("stopRecord"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, NerioStopOutcome,
    ::testing::Values(
        StopCase{"completedWithResult",
                 [](FakeSpeechHost& host) {
                     // Two "processing" replies keep the polling going and the third ends it,
                     // hence 3 queries before the result is read.
                     host.statuses = {"processing", "processing", "completed"};
                     host.replies["getResult"] = FakeSpeechHost::text("{\"overall\":80}");
                 },
                 "{\"overall\":80}", 3},
        StopCase{"errorStatusStillReadsTheResult",
                 [](FakeSpeechHost& host) {
                     // An error status ends the polling just as "completed" does. The result is
                     // still fetched, and its text is passed on unchanged.
                     host.statuses = {"error"};
                     host.replies["getResult"] = FakeSpeechHost::text("Error: engine failed");
                 },
                 "Error: engine failed", 1},
        StopCase{"alwaysProcessing", [](FakeSpeechHost&) {}, "Error: evaluation timeout", 30},
        StopCase{"emptyResult",
                 [](FakeSpeechHost& host) {
                     // An empty result is not returned as an empty string; the caller gets the
                     // timeout text.
                     host.statuses = {"completed"};
                     host.replies["getResult"] = FakeSpeechHost::text("");
                 },
                 "Error: evaluation timeout", 1},
        StopCase{"statusQueryFails",
                 [](FakeSpeechHost& host) {
                     // A failed status query is not repeated: one query, then the timeout text.
                     host.replies["getEvaluationStatus"] = FakeSpeechHost::error();
                 },
                 "Error: evaluation timeout", 1},
        StopCase{"stopReplyIsAnError",
                 [](FakeSpeechHost& host) {
                     // A stop reply that is itself an error goes straight back to the caller, and
                     // no status is queried.
                     host.replies["stopRecord"] = FakeSpeechHost::text("Error: not started");
                 },
                 "Error: not started", 0},
        StopCase{"stopNeverAnswers",
                 [](FakeSpeechHost& host) { host.replies["stopRecord"] = FakeSpeechHost::held(); },
                 "Error: stopWindows failed: stopRecord timeout after 30s", 0},
        StopCase{"statusNeverAnswers",
                 [](FakeSpeechHost& host) {
                     // The unanswered query still counts as one. Its timeout text names the call
                     // but lacks the "stopWindows failed:" prefix that a stopRecord timeout
                     // carries.
                     host.replies["getEvaluationStatus"] = FakeSpeechHost::held();
                 },
                 "Error: getEvaluationStatus timeout after 30s", 1},
        StopCase{"resultNeverAnswers",
                 [](FakeSpeechHost& host) {
                     // The evaluation is finished, so only the fetch of the result is left to run
                     // into its own limit.
                     host.statuses = {"completed"};
                     host.replies["getResult"] = FakeSpeechHost::held();
                 },
                 "Error: getResult timeout after 30s", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NerioChannelFixture, ARecordingFeedsTheHostAndKeepsEverySampleInItsPcmFile) {
    host.statuses = {"completed"};
    host.replies["getResult"] = FakeSpeechHost::text("{}");
    // Nothing in the test creates the "answers" folder, so the client has to make it before it
    // writes the PCM file and the MP3.
    const QString mp3 = dir.filePath(QStringLiteral("answers/item1.mp3"));
    ASSERT_EQ(driveTask(client.start(QStringLiteral("你(ni3)"), 0, mp3), scheduler), true);
    turnClock(scheduler, 1000);
    // The conversion runs in real time while the clock holds still, so that the step limit the
    // clock would run out cannot cut a busy machine's slow conversion.
    auto stopping = client.stopWindows();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(mp3); }, 30000));
    const std::optional<QString> result = driveTask(std::move(stopping), scheduler);
    ASSERT_EQ(result, QStringLiteral("{}"));
    QFile pcm(dir.filePath(QStringLiteral("answers/item1.pcm")));
    ASSERT_TRUE(pcm.open(QIODevice::ReadOnly));
    const QByteArray kept = pcm.readAll();
    EXPECT_GT(kept.size(), 0);
    // How much was captured depends on the clock, so the file is compared with the same number of
    // leading bytes of the tone. A lost, repeated or reordered chunk would break the match.
    EXPECT_EQ(kept, samples.left(kept.size()));
    EXPECT_EQ(host.fed, kept) << "every chunk written is fed, in order";
    EXPECT_TRUE(QFile::exists(mp3));
    const auto startAt = std::find(host.calls.begin(), host.calls.end(), "startRecord");
    const auto stopAt = std::find(host.calls.begin(), host.calls.end(), "stopRecord");
    EXPECT_LT(startAt, stopAt);
}

// A save path that already ends in .pcm is the recording itself. There is nothing to convert, so
// unlike the MP3 tests this one needs no real-time wait.
TEST_F(NerioChannelFixture, APcmSavePathHoldsTheDataAndMakesNoMp3) {
    host.statuses = {"completed"};
    host.replies["getResult"] = FakeSpeechHost::text("{}");
    const QString check = dir.filePath(QStringLiteral("sound_check.pcm"));
    ASSERT_TRUE(driveTask(client.start(QStringLiteral("你(ni3)"), -1, check), scheduler));
    turnClock(scheduler, 500);
    ASSERT_TRUE(driveTask(client.stopWindows(), scheduler));
    EXPECT_GT(QFileInfo(check).size(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("sound_check.mp3"))));
}

// The second start must not lose the first recording: it stops and converts that one before its
// own begins. The first MP3 therefore appears while the second start is still pending.
TEST_F(NerioChannelFixture, AStartDuringARecordingFinalizesItFirst) {
    host.statuses = {"completed"};
    host.replies["getResult"] = FakeSpeechHost::text("{}");
    const QString first = dir.filePath(QStringLiteral("first.mp3"));
    const QString second = dir.filePath(QStringLiteral("second.mp3"));
    ASSERT_TRUE(driveTask(client.start(QStringLiteral("你(ni3)"), 0, first), scheduler));
    turnClock(scheduler, 500);
    // Each conversion runs in real time while the clock holds still, as in the test above.
    auto starting = client.start(QStringLiteral("好(hao3)"), 0, second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(first); }, 30000))
        << "the first recording was converted";
    ASSERT_TRUE(driveTask(std::move(starting), scheduler));
    turnClock(scheduler, 500);
    auto stopping = client.stopWindows();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(second); }, 30000));
    ASSERT_TRUE(driveTask(std::move(stopping), scheduler));
}

// An empty text is refused before the host is asked anything. With a text but no input device, the
// device query is the only call made. Both cases end in false and show one toast each, in this
// order.
TEST_F(NerioChannelFixture, StartsThatCannotRecordTellTheLearnerAndSendNothing) {
    InstalledOverlayPresenter presenter;
    QStringList toasts;
    QObject::connect(&toastUtils(), &ToastUtils::shown,
                     [&toasts](const ToastEntry& entry) { toasts << entry.message; });
    // driveTask returns an optional, so comparing with false accepts only a task that finished and
    // refused; one that never finished would fail the check.
    ASSERT_EQ(driveTask(client.start(QString(), 0, QString()), scheduler), false);
    EXPECT_TRUE(host.calls.empty());
    // Leaves the host without an answer about input devices, which the client treats like a
    // missing microphone.
    host.hasAudioInputDevice.reset();
    ASSERT_EQ(driveTask(client.start(QStringLiteral("你(ni3)"), 0, QString()), scheduler), false);
    EXPECT_EQ(host.calls, std::vector<std::string>{"hasAudioInputDevice"});
    EXPECT_EQ(toasts,
              (QStringList{QStringLiteral("测试数据为空！"),
                           QStringLiteral("未检测到可用的麦克风，请连接耳机或麦克风后重试")}));
}

TEST_F(NerioChannelFixture, TheLevelFollowsTheSamplesAndDropsToZeroAtTheResult) {
    host.statuses = {"completed"};
    host.replies["getResult"] = FakeSpeechHost::text("{}");
    ASSERT_TRUE(driveTask(client.start(QStringLiteral("你(ni3)"), 0, QString()), scheduler));
    turnClock(scheduler, 300);
    // The expected level is computed from a short stretch of the same tone: its decibels as a
    // percentage, times 0.8. A tolerance of 0.5 allows for chunk boundaries.
    const double expected =
        NerioEnginePlatformChannel::convertDbToPercent(pcmLevelDb(toneSamples(100, 8000))) * 0.8;
    EXPECT_NEAR(client.getVolumeValue(), expected, 0.5);
    // The wrapper uses the same client, so stopping through it ends the recording started above,
    // and its volume is the client's volume.
    TestEngineUtils engine(client);
    const std::optional<EngineReply> reply = driveTask(engine.stopRecord(), scheduler);
    ASSERT_TRUE(reply.has_value());
    EXPECT_FALSE(reply->failed());
    EXPECT_EQ(reply->json(), QStringLiteral("{}"));
    EXPECT_EQ(engine.getVolumeValue(), 0.0);
    EXPECT_EQ(engine.getAudioOnlineUrl(), QString());
}

// The range from -60 to 0 dB maps onto 0 to 100, so -30 gives (-30 + 60) / 60 * 100 = 50. Values
// outside are clamped: -70 gives 0 and 6 gives 100.
TEST(NerioLevel, DecibelsMapLinearlyOntoPercent) {
    const std::pair<double, double> cases[] = {{-70, 0}, {-60, 0}, {-30, 50}, {0, 100}, {6, 100}};
    for (const auto& [db, percent] : cases) {
        EXPECT_DOUBLE_EQ(NerioEnginePlatformChannel::convertDbToPercent(db), percent) << db;
    }
}

// Only a suffix at the very end is replaced, in either letter case. The folder "a.mp3.d" keeps its
// name, and a path that already ends in .pcm comes back unchanged.
TEST(NerioPcmPath, OnlyTheMp3SuffixChanges) {
    const std::pair<const char*, const char*> cases[] = {
        {"/r/item.mp3", "/r/item.pcm"},
        {"/r/a.mp3.d/item.mp3", "/r/a.mp3.d/item.pcm"},
        {"/r/ITEM.MP3", "/r/ITEM.pcm"},
        {"/r/sound_check.pcm", "/r/sound_check.pcm"},
    };
    for (const auto& [save, pcm] : cases) {
        EXPECT_EQ(NerioEnginePlatformChannel::pcmPathFor(QString::fromUtf8(save)),
                  QString::fromUtf8(pcm));
    }
}

}  // namespace

namespace {

TEST_F(NerioChannelFixture, AFinalizationThatRunsOutOfTimeKillsItsFfmpegChild) {
    const QString pidFile = dir.filePath(QStringLiteral("ffmpeg.pid"));
    const QString hanging = dir.filePath(QStringLiteral("hanging-ffmpeg"));
    QFile script(hanging);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script appends its process id to the file and then turns into sleep through exec. The id
    // stays the same, so the recorded number is that of the process that hangs.
    script.write(
        QStringLiteral("#!/bin/sh\necho $$ >> '%1'\nexec sleep 120\n").arg(pidFile).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray previous = qgetenv("SONARA_FFMPEG");
    // Makes the conversion run the hanging script in place of ffmpeg. The variable belongs to the
    // whole process, so it is set back once the stop has returned.
    qputenv("SONARA_FFMPEG", hanging.toUtf8());
    host.statuses = {"completed"};
    host.replies["getResult"] = FakeSpeechHost::text("{}");
    ASSERT_TRUE(driveTask(
        client.start(QStringLiteral("你(ni3)"), 0, dir.filePath(QStringLiteral("slow.mp3"))),
        scheduler));
    turnClock(scheduler, 300);
    // The 30 second limit runs out on the virtual clock, long before the script's 120 real seconds
    // are over.
    const std::optional<QString> result = driveTask(client.stopWindows(), scheduler);
    qputenv("SONARA_FFMPEG", previous);
    EXPECT_EQ(result,
              QStringLiteral("Error: stopWindows failed: audioFinalizeFuture timeout after 30s"));
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    // On Linux a process has a folder under /proc for as long as it exists, so the folder's
    // disappearance shows that the child was ended and reaped.
    const QString proc = QStringLiteral("/proc/") + QString::fromUtf8(pid.readLine()).trimmed();
    EXPECT_TRUE(QTest::qWaitFor([&proc] { return !QFileInfo::exists(proc); }, 5000))
        << "the child still runs";
    // Gives a retry real time to start. It would append a second id, and since the first line has
    // been read, readAll() returns only what came after it.
    QTest::qWait(1500);
    EXPECT_TRUE(pid.readAll().isEmpty()) << "no second attempt was started";
}

}  // namespace
