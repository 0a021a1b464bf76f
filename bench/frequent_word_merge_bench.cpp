// The login's load of the frequent-word store against the loopback stand-in: from initData to
// the first publication of the lists, over a bank of 30,000 words whose word score file names
// 20,000 of them (fetch, decode, merge into the bank, classify on the worker). The longest gap
// between the ticks of a 1 ms timer on the main loop while it runs is reported as the stall.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "bench_run.h"
#include "database/test_word_dao.h"
#include "framework/app_context.h"
#include "http/network_session.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "service/train_serivce.h"
#include "standin_bench_world.h"
#include "utils/oss_client.h"
#include "utils/oss_object_keys.h"
#include "utils/oss_utils.h"
#include "word_store_seed.h"

namespace {

constexpr int kFileWords = 20000;

// The word score file: the first words of the bank, wrong or collected.
QString benchWordScoreFile() {
    nlohmann::ordered_json file = nlohmann::ordered_json::array();
    const auto rows = AppDatabase::instance().database()->query(
        "SELECT word, pinyin FROM test_word LIMIT ?", {kFileWords});
    int index = 0;
    for (const auto& row : rows) {
        file.push_back({{"w", row.at("word")},
                        {"p", row.at("pinyin")},
                        {"s", (index * 37) % 100},
                        {"we", 1 + index % 3},
                        {"c", index % 7 == 0 ? 1 : 0}});
        ++index;
    }
    return QString::fromStdString(file.dump());
}

// The longest wait of the main loop between two ticks of a 1 ms timer.
class LoopStallWatch {
public:
    LoopStallWatch() {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longestMs_ = std::max(longestMs_, clock_.restart()); });
        clock_.start();
        timer_.start();
    }
    qint64 longestMs() const { return longestMs_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longestMs_ = 0;
};

void BM_LoginMergeAndClassify(benchmark::State& state) {
    StandinBenchWorld world;
    if (!world.start()) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    // The stored objects are read back at their keys on the stand-in.
    ServiceSettings settings = AppContext::current().settings();
    settings.contentBase = world.server.baseUrl().toString();
    AppContext::current().setSettings(std::make_shared<const ServiceSettings>(settings));
    auto session = std::make_shared<FixedNetworkSession>();
    session->setUserId(QStringLiteral("7"));
    AppContext::current().setNetworkSession(session);
    OssUtils::setSettings(
        {world.server.baseUrl(), QStringLiteral("zeltest"), QStringLiteral("cn-hangzhou")});
    seedBenchWordStore();
    const QString key = *OssObjectKeys::practiceWordList(session->userId());
    if (!QCoro::waitFor(OssUtils::uploadJsonString(benchWordScoreFile(), key)) ||
        !QCoro::waitFor(TrainService::setWordScoreUrl(OssUtils::publicUrl(key)))) {
        state.SkipWithError("the word score file could not be stored");
        return;
    }
    FrequentWordProvider& store = globalProvider().readNotifier(frequentWordProvider);
    qint64 longestStallMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TestWordDao(appContext().database()).resetTrainWordProgress();
        state.ResumeTiming();
        QEventLoop loop;
        const int64_t listening =
            store.addListener([&loop](const FrequentWordModel&, const FrequentWordModel& next) {
                if (next.isDataLoaded) {
                    loop.quit();
                }
            });
        const LoopStallWatch stalls;
        store.initData();
        loop.exec();
        store.removeListener(listening);
        longestStallMs = std::max(longestStallMs, stalls.longestMs());
        if (store.state().loadError || store.state().testWords.size() != std::size_t(kFileWords)) {
            state.SkipWithError("the load did not merge the file");
            break;
        }
        state.PauseTiming();
        // The upload check and the pass that follow the publication run out here.
        while (appContext().tasks().running() > 0) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = static_cast<double>(longestStallMs);
}
BENCHMARK(BM_LoginMergeAndClassify)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
