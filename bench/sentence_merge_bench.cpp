// The join of a free-practice round of 20 local recordings (about 2 s each) into the one MP3 that
// is uploaded: the work folder made anew, the copies and the FFmpeg stream copy. The recordings
// are made once, before the timing.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "bench_app_context.h"
#include "bench_run.h"
#include "page/sentence_800/sentence_learning/sentence_round_submission.h"
#include "utils/ffmpeg_utils.h"

namespace {

constexpr int kRecordings = 20;

QStringList benchMakeRecordings(const QString& folder) {
    QStringList paths;
    for (int i = 0; i < kRecordings; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("recording_%1.mp3").arg(i));
        const int exitCode =
            QProcess::execute(FfmpegUtils::program(),
                              {"-v", "error", "-f", "lavfi", "-i",
                               QStringLiteral("sine=frequency=%1:duration=2").arg(300 + 20 * i),
                               "-ar", "16000", "-ac", "1", "-y", path});
        if (exitCode != 0) {
            return {};
        }
        paths << path;
    }
    return paths;
}

void BM_MergeTwentyLocalRecordings(benchmark::State& state) {
    QTemporaryDir recordings;
    const QStringList paths = benchMakeRecordings(recordings.path());
    if (paths.size() != kRecordings) {
        state.SkipWithError("FFmpeg could not make the recordings");
        return;
    }
    const QString practiceId = QStringLiteral("sentence_7_1714962600000");
    for (auto _ : state) {
        const QString merged =
            QCoro::waitFor(SentenceRoundSubmission::_mergeAudioFiles({}, practiceId, paths));
        if (merged.isEmpty()) {
            state.SkipWithError("the merge failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecordings);
}
BENCHMARK(BM_MergeTwentyLocalRecordings)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The round's work folder goes to a temporary folder of its own.
    QTemporaryDir temporary;
    qputenv("TMPDIR", temporary.path().toUtf8());
    QApplication app(argc, argv);
    BenchAppContext context;
    return runBenchmarks(argc, argv);
}
