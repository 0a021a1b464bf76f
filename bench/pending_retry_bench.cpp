// The start's retry step with finished work waiting in its queues, against the loopback
// stand-in: 1,000 trainings with the services up and with them down, and mock exams, many small
// or fewer with a real exam's marks. How long the step takes and the longest the event loop
// waited meanwhile, which is how long the window would not paint.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "main/app_init.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/main/main_shell_loads.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "service/machine_exam_pending_uploads.h"
#include "standin_bench_world.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"
#include "utils/pending_upload_queue.h"

namespace {

constexpr int kRetryBenchQueued = 1000;
StandinBenchWorld* retryBenchWorld = nullptr;

// The longest wait between two turns of the event loop while it lives.
class EventLoopStallProbe {
public:
    EventLoopStallProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, sinceLast_.restart()); });
        sinceLast_.start();
        timer_.start();
    }

    qint64 longestMs() const { return std::max(longest_, sinceLast_.elapsed()); }

private:
    QTimer timer_;
    QElapsedTimer sinceLast_;
    qint64 longest_ = 0;
};

void queueRetryBenchTrainings(int run) {
    const PendingUploadQueue queue = PendingUploadQueue::besidePreferences(
        QStringLiteral("basic_train_pending_uploads.json"), "paperId");
    for (int n = 0; n < kRetryBenchQueued; ++n) {
        BasicTrainPendingUpload upload;
        upload.paperId = QStringLiteral("123_%1").arg(1'765'800'000'000LL + run * 10'000 + n);
        upload.wordsKey = QStringLiteral("zeltest/train/words/%1.json").arg(upload.paperId);
        upload.wordsJson = QStringLiteral(R"({"wordsList":[{"word":"你好","score":88}]})");
        upload.paperForm = {{"wid", upload.paperId.toStdString()},
                            {"userId", "123"},
                            {"trainType", 1},
                            {"score", 88.5}};
        queue.put(upload.toJson());
    }
}

// Points the storage client at the stand-in, or at a loopback port nobody listens on.
void useRetryBenchStorage(bool up) {
    QUrl endpoint = retryBenchWorld->server.baseUrl();
    if (!up) {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        endpoint.setPort(closed.serverPort());
    }
    OssUtils::setSettings({endpoint, QStringLiteral("zeltest"), QStringLiteral("cn-hangzhou")});
    QCoro::waitFor(OssUtils::initClient());
}

// Runs the start's retry step once an iteration, `queue` filling the queues before it; the
// longest stall and what is still queued (`left`) as counters.
template <class Queue, class Left>
void runRetryBenchStep(benchmark::State& state, bool servicesUp, Queue queue, Left left) {
    if (!retryBenchWorld) {
        state.SkipWithError("the stand-in server did not start");
        return;
    }
    useRetryBenchStorage(servicesUp);
    MainShellHooks hooks;
    installMainShellLoads(hooks);
    qint64 longest = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        queue(run++);
        state.ResumeTiming();
        const EventLoopStallProbe probe;
        QCoro::waitFor(hooks.retryFailedMachinePapers({}));
        longest = std::max(longest, probe.longestMs());
    }
    state.counters["longest_stall_ms"] = static_cast<double>(longest);
    state.counters["left_queued"] = static_cast<double>(left());
}

void BM_StartRetryOfAThousandTrainings(benchmark::State& state) {
    runRetryBenchStep(state, state.range(0) == 1, &queueRetryBenchTrainings,
                      [] { return BasicTrainPendingUploads().uploads().size(); });
    state.SetItemsProcessed(state.iterations() * kRetryBenchQueued);
}
BENCHMARK(BM_StartRetryOfAThousandTrainings)
    ->ArgName("services_up")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Only these exams are queued.
void queueRetryBenchExams(int run, int count, int marksBytes) {
    MachineExamPendingUploads queue;
    for (const AiPaper& earlier : queue.papers()) {
        queue.remove(earlier.id);
    }
    const QString marks = QStringLiteral(R"({"wordResult":"%1"})").arg(QString(marksBytes, u'm'));
    for (int n = 0; n < count; ++n) {
        AiPaper paper;
        paper.id = QStringLiteral("123_%1").arg(1'765'900'000'000LL + run * 10'000 + n);
        paper.type = 0;
        paper.userId = QStringLiteral("123");
        paper.score = 85.5;
        paper.timeStamp = 1'765'900'000'000LL + run * 10'000 + n;
        paper.auFormat = QStringLiteral("mp3");
        paper.markUploadPending();
        queue.put(paper, marks);
    }
}

// Arguments: the exams queued, the kilobytes of marks each holds.
void BM_StartRetryOfQueuedExams(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int marksBytes = static_cast<int>(state.range(1) * 1024);
    runRetryBenchStep(
        state, true, [count, marksBytes](int run) { queueRetryBenchExams(run, count, marksBytes); },
        [] { return MachineExamPendingUploads().uploads().size(); });
}
BENCHMARK(BM_StartRetryOfQueuedExams)
    ->ArgNames({"exams", "marks_kb"})
    ->Args({1000, 2})
    ->Args({50, 348})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    {
        const QTemporaryDir files;
        StandinBenchWorld world;
        if (world.start()) {
            // The stand-in's own learner, whose records it takes.
            StandinBenchWorld::signInWithFilesIn(files, QStringLiteral("123"));
            setupServiceLocator(getIt());
            retryBenchWorld = &world;
        }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        retryBenchWorld = nullptr;
    }
    return 0;
}
