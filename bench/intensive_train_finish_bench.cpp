// The end of a 100-word intensive run: the de-duplication and order of its marks, its queue
// entry with a copy of each recording, the merge of its 100 one-second recordings into one MP3
// with a span per word, the local store, and the uploads of the words file, the merged
// recording and the record to the loopback stand-in.
#include <benchmark/benchmark.h>

#include <cmath>

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "main/app_init.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"
#include "standin_bench_world.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"

namespace {

constexpr int kFinishBenchWords = 100;
StandinBenchWorld* finishBenchWorld = nullptr;
QStringList finishBenchRecordings;

// One second of a quiet tone, 16 kHz mono s16le.
QByteArray finishBenchSecond() {
    QByteArray pcm(32000, '\0');
    auto* samples = reinterpret_cast<int16_t*>(pcm.data());
    for (int i = 0; i < 16000; ++i) {
        samples[i] = static_cast<int16_t>(4000 * std::sin(2 * M_PI * 220 * i / 16000.0));
    }
    return pcm;
}

// The recordings of the run: an MP3 name for each word with the recorder's PCM beside it.
void writeFinishBenchRecordings(const QString& folder) {
    const QByteArray second = finishBenchSecond();
    for (int i = 0; i < kFinishBenchWords; ++i) {
        const QString base = QDir(folder).filePath(QStringLiteral("intensive%1").arg(i));
        QFile pcm(base + QStringLiteral(".pcm"));
        pcm.open(QIODevice::WriteOnly);
        pcm.write(second);
        finishBenchRecordings << base + QStringLiteral(".mp3");
    }
}

// A run of 100 read words, the last ten read twice, as the word cycle leaves it.
void fillFinishedRun(IntensiveTrainTestProvider& run, int iteration) {
    IntensiveTrainTestModel& model = run.mutableState();
    model.wordsList = std::make_shared<std::vector<TestWord>>();
    model.dyeWordPinList = std::make_shared<DyeWordPinList>();
    model.allAudioUrls = std::make_shared<QStringList>();
    model.trainAiPaper = std::make_shared<TrainAiPaper>();
    model.trainAiPaper->id = QStringLiteral("7_%1").arg(1'765'800'000'000LL + iteration);
    model.trainAiPaper->wordType = 0;
    for (int i = 0; i < kFinishBenchWords + 10; ++i) {
        const int word = i < kFinishBenchWords ? i : i - 10;
        TestWord entry;
        entry.word = QString(QChar(0x4e00 + word));
        entry.pinyin = QStringLiteral("yī");
        model.wordsList->push_back(entry);
        auto mark = std::make_shared<DyeWordPin>(DyeWordPin::fromTestWord(entry));
        mark->paperId = model.trainAiPaper->id;
        mark->sub = i;
        mark->pinDye = i % 3 == 0 ? QStringLiteral("012") : QStringLiteral("000");
        mark->dye = i % 3 == 0 ? QStringLiteral("2") : QStringLiteral("0");
        mark->score = 80;
        model.dyeWordPinList->push_back(std::move(mark));
        model.allAudioUrls->append(finishBenchRecordings[i % kFinishBenchWords]);
    }
}

void BM_FinishAHundredWordRun(benchmark::State& state) {
    if (!finishBenchWorld) {
        state.SkipWithError("the stand-in server did not start");
        return;
    }
    IntensiveTrainTestProvider run{trainingServices(), IntensiveTrainTestModel{},
                                   appContext().evaluationRun()};
    run.setSteps({});
    int iteration = 0;
    bool stored = true;
    for (auto _ : state) {
        state.PauseTiming();
        fillFinishedRun(run, iteration++);
        state.ResumeTiming();
        stored = QCoro::waitFor(run.updateLocalResult()) && stored;
    }
    if (!stored) {
        state.SkipWithError("the run was not stored");
    }
    state.SetItemsProcessed(state.iterations() * kFinishBenchWords);
}
BENCHMARK(BM_FinishAHundredWordRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    {
        const QTemporaryDir files;
        StandinBenchWorld world;
        if (world.start()) {
            ServiceSettings settings = AppContext::current().settings();
            settings.contentBase = world.server.baseUrl().toString();
            AppContext::current().setSettings(std::make_shared<const ServiceSettings>(settings));
            AppContext::current().setHttpClients(HttpClientRegistry::create(settings));
            StandinBenchWorld::signInWithFilesIn(files, QStringLiteral("7"));
            setupServiceLocator(getIt());
            initializeEntityRegistry();
            AppDatabase::instance().startFresh();
            OssUtils::setSettings(
                {world.server.baseUrl(), QStringLiteral("zeltest"), QStringLiteral("cn-hangzhou")});
            QCoro::waitFor(OssUtils::initClient());
            QDir().mkpath(files.filePath(QStringLiteral("recordings")));
            writeFinishBenchRecordings(files.filePath(QStringLiteral("recordings")));
            finishBenchWorld = &world;
        }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        finishBenchWorld = nullptr;
    }
    return 0;
}
