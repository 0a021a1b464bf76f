// The speech bridge's own time: "stopRecord" of a 10 s utterance (espeak-ng Mandarin through
// sox, read as the microphone) until the result text is back, through the app's client, the
// host's speech channel, the wrapper and the engine stand-in of the run tree. The client's fixed
// waits (300 ms after the stop, then 1 s between status polls) are reported beside it. And the
// MP3 conversion of 60 s of PCM by the system's FFmpeg.
#include <benchmark/benchmark.h>

#include <cmath>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "bench_app_context.h"
#include "bench_run.h"
#include "engine/engine.h"
#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_audio_record/wav_file_recorder.h"
#include "platform_channel/nerio_engine_platform_channel.h"
#include "speech/engine_libraries.h"
#include "speech/speech_channel.h"
#include "speech/speech_evaluator.h"
#include "utils/ffmpeg_utils.h"
#include "utils/test/engine_reply.h"
#include "utils/test/test_engine_utils.h"

namespace {

// Sets both the length of the WAV and the wait before the stop. Keep it a multiple of 1000: the
// length goes to sox in whole seconds, so 10500 would still give 10.
constexpr int kUtteranceMs = 10000;
// The 22 syllables of kReference, followed by its first nine once more.
constexpr char kPinyin[] =
    "ni3 hao3 huan1 ying2 can1 jia1 pu3 tong1 hua4 shui3 ping2 ce4 shi4 qing3 ren4 zhen1 lang3 "
    "du2 mei3 yi2 ge4 zi4 ni3 hao3 huan1 ying2 can1 jia1 pu3 tong1 hua4";
constexpr char kReference[] =
    "你(ni3)好(hao3)欢(huan1)迎(ying2)参(can1)加(jia1)普(pu3)通(tong1)话(hua4)水(shui3)平(ping2)"
    "测(ce4)试(shi4)请(qing3)认(ren4)真(zhen1)朗(lang3)读(du2)每(mei3)一(yi2)个(ge4)字(zi4)";

// True only if the program started, ended by itself within 60 s and returned 0. The exit code is
// looked at last because it means nothing after a crash.
bool runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// 10 s of synthesised speech as a 16 kHz mono WAV, cut or padded to the length.
QString utteranceWav(const QTemporaryDir& dir) {
    const QString spoken = dir.filePath(QStringLiteral("spoken.wav"));
    const QString wav = dir.filePath(QStringLiteral("utterance.wav"));
    const QString seconds = QString::number(kUtteranceMs / 1000);
    // sox first appends 10 s of silence and then keeps the first 10 s, so 8 s of speech become 18
    // and then 10, and 12 s become 22 and then 10. Trimming first would leave short speech short.
    if (!runProgram(QStringLiteral("espeak-ng"), {"-v", "cmn-latn-pinyin", "-s", "120", "-w",
                                                  spoken, QString::fromLatin1(kPinyin)}) ||
        !runProgram(QStringLiteral("sox"),
                    {spoken, "-r", "16000", "-c", "1", "-b", "16", "-e", "signed-integer", wav,
                     "pad", "0", seconds, "trim", "0", seconds})) {
        // The empty path is the sign of failure; the benchmark notices it through usable().
        return QString();
    }
    return wav;
}

// Both parameters are taken by value so that they live in the coroutine. If the caller stops
// waiting, a late reply is still written to memory that exists.
QCoro::Task<> keepReply(QCoro::Task<EngineReply> task,
                        std::shared_ptr<std::optional<EngineReply>> out) {
    *out = co_await std::move(task);
}

void BM_StopRecordOfATenSecondUtterance(benchmark::State& state) {
    // Declared first and so destroyed last, after the engine and the client that work with files
    // in it.
    QTemporaryDir dir;
    const QString wav = utteranceWav(dir);
    const runtime::AudioInputWav input = runtime::inspectAudioInputWav(wav);
    if (!input.usable()) {
        state.SkipWithError("espeak-ng or sox failed");
        return;
    }
    // The working directory belongs to the whole process, so it is put back at the end for the
    // benchmarks that follow. The return above comes before the change and has nothing to restore.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(SONARA_RUN_DIR));
    runtime::Engine engine{runtime::RuntimeProject{}};
    const auto evaluator =
        host::SpeechEvaluator::create({std::make_shared<host::EngineFolderLoader>(),
                                       {"bench-app", "bench-secret", "https://soe.test"},
                                       dir.path()});
    host::RegisterCustomMethodChannel(engine, evaluator,
                                      {[] { return true; }, [] { return std::string(); }});
    MediaScheduler& scheduler = MediaScheduler::system();
    NerioEnginePlatformChannel client(
        engine.messenger(), scheduler, appContext().tasks(),
        [input, &scheduler] { return std::make_unique<WavFileRecorder>(input, &scheduler); });
    TestEngineUtils facade(client);
    int take = 0;
    bool failed = false;
    for (auto _ : state) {
        facade.startRecord(QString::fromUtf8(kReference),
                           dir.filePath(QStringLiteral("take%1.mp3").arg(++take)), 1);
        // Lets the whole utterance play, with 200 ms to spare, before the stop. The timer starts
        // only afterwards, so this wait is not in the result.
        QTest::qWait(kUtteranceMs + 200);
        auto result = std::make_shared<std::optional<EngineReply>>();
        QElapsedTimer timer;
        timer.start();
        appContext().tasks().start(keepReply(facade.stopRecord(), result));
        // qWaitFor keeps the event loop running, which the client needs to get on with its work
        // while this function waits.
        const bool stopped = QTest::qWaitFor([result] { return result->has_value(); }, 60000);
        // Manual time is given in seconds: 1500000000 ns become 1.5, shown as 1500 ms.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        // The order matters: after a timeout result is empty, and value() would throw.
        failed = failed || !stopped || result->value().failed();
    }
    if (failed) {
        state.SkipWithError("a stop gave no result or an Error: text");
    }
    state.counters["settleWaitMs"] = NerioEnginePlatformChannel::kStopSettleMs;
    state.counters["pollIntervalMs"] = NerioEnginePlatformChannel::kPollIntervalMs;
    QDir::setCurrent(previous);
}
// The count is fixed because each iteration also spends over 10 s recording, time the library does
// not see when it picks a count itself.
BENCHMARK(BM_StopRecordOfATenSecondUtterance)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_SixtySecondsOfPcmToMp3(benchmark::State& state) {
    QTemporaryDir dir;
    const QString pcm = dir.filePath(QStringLiteral("minute.pcm"));
    QFile file(pcm);
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no PCM file");
        return;
    }
    // One minute at 16000 samples a second, two bytes each: 1920000 bytes. They are filled before
    // the timed loop.
    QByteArray samples(16000 * 2 * 60, '\0');
    for (qsizetype i = 0; i < samples.size() / 2; ++i) {
        const auto sample = static_cast<qint16>(8000.0 * std::sin(i * 2.0 * M_PI * 220.0 / 16000));
        // Low byte first, whatever the machine's own order: the second sample, 690 or 0x02b2, is
        // stored as b2 02.
        samples[2 * i] = static_cast<char>(sample & 0xff);
        samples[2 * i + 1] = static_cast<char>((sample >> 8) & 0xff);
    }
    file.write(samples);
    // Closing writes out what QFile still buffers, so the conversion reads the full minute.
    file.close();
    const QString mp3 = dir.filePath(QStringLiteral("minute.mp3"));
    for (auto _ : state) {
        QCoro::waitFor(FfmpegUtils::convertPcmToMp3(pcm, mp3, DelayScheduler::system()));
    }
    // The size is 0 for a missing file as well as for an empty one, so this catches both.
    if (QFileInfo(mp3).size() == 0) {
        state.SkipWithError("no MP3 was made");
    }
    state.counters["mp3Bytes"] = static_cast<double>(QFileInfo(mp3).size());
}
BENCHMARK(BM_SixtySecondsOfPcmToMp3)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

// The application object comes first because the benchmarks wait in Qt event loops, and it is
// destroyed last, after the context.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BenchAppContext context;
    return runBenchmarks(argc, argv);
}
