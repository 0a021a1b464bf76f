// The common-sentence home's first paint with the whole set: 800 sentences in 8 categories of 4
// sub-categories, the all tab chosen. Timed from building the page, with the stand-in's replies
// scripted and ready, to its first frame after the lists are in.

#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "bench_run.h"
#include "framework/app_context.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "network/sentence_800/sentence_api.h"
#include "new/utils/session_services.h"
#include "page/sentence_800/sentence_800_services.h"
#include "page/sentence_800/sentence_practice/sentence_practice_page.h"
#include "standin_bench_world.h"

namespace {

// Times how long the sentence page takes from construction to its first full frame. main prepares
// a temporary home folder, a running server, a session user and the saved tab choice, all of which
// must be in place before the benchmark builds a page. Each iteration then scripts the list reply,
// builds and renders a new page, and tears it down with the timer paused.
constexpr int kHomeBenchCategories = 8;
constexpr int kHomeBenchSubCategories = 4;
constexpr int kHomeBenchSentences = 800;

// Points to a local of main, which outlives the benchmark run.
StandinBenchWorld* homeBenchWorld = nullptr;

// The all list's reply: every sentence with its category, sub-category, score and marks.
QByteArray homeBenchAllList() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // The counts should divide evenly, here 800 / 8 = 100 and 100 / 4 = 25. Entry i = 437 then
    // gets category 437 / 100 = 4 and sub 37 / 25 = 1, so its names are 分类5 and 小类5-2.
    const int perCategory = kHomeBenchSentences / kHomeBenchCategories;
    const int perSub = perCategory / kHomeBenchSubCategories;
    for (int i = 0; i < kHomeBenchSentences; ++i) {
        const int category = i / perCategory;
        const int sub = (i % perCategory) / perSub;
        list.push_back({
            {"sentenceNumber", std::to_string(i + 1)},
            {"sentence", "今天天气很好，我们去公园散步吧。"},
            {"sentenceWithPinyin",
             "今天(jīn tiān)天气(tiān qì)很好(hěn hǎo)，我们(wǒ men)去(qù)"
             "公园(gōng yuán)散步(sàn bù)吧(ba)。"},
            {"catName", "分类" + std::to_string(category + 1)},
            {"subCatName", "小类" + std::to_string(category + 1) + "-" + std::to_string(sub + 1)},
            {"avgScore", 60 + i % 40},
            {"favorited", i % 9 == 0},
            {"mastered", i % 7 == 0},
            {"practicedLastRound", i % 11 == 0},
        });
    }
    const nlohmann::ordered_json envelope = {
        {"success", true}, {"code", 200}, {"msg", "ok"}, {"data", {{"list", list}}}};
    return QByteArray::fromStdString(envelope.dump());
}

void BM_SentenceHomeFirstPaint(benchmark::State& state) {
    const QByteArray allList = homeBenchAllList();
    for (auto _ : state) {
        state.PauseTiming();
        homeBenchWorld->server.script(
            StandinServer::Script(QStringLiteral("/zelTestDuxue/commonSentence/allList"))
                .body(allList));
        state.ResumeTiming();

        auto page = std::make_unique<SentencePracticePage>(sentence800Services());
        page->resize(1229, 768);
        page->show();
        while (page->isLoading()) {
            // Blocks until an event arrives, with no time limit, so loading has to end through an
            // event.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QImage frame(page->size(), QImage::Format_ARGB32_Premultiplied);
        page->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());

        state.PauseTiming();
        // There is no return after the error, so the teardown below still runs.
        if (page->allData().list.size() != kHomeBenchSentences) {
            state.SkipWithError("the all list did not arrive");
        }
        page.reset();
        while (appContext().tasks().running() > 0) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        // No exec() loop runs here to handle deleteLater, so the deferred deletions are delivered
        // by hand and do not pile up over the iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SentenceHomeFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // Set before QApplication and the stores exist, so that home paths looked up later lie in the
    // temporary folder.
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    StandinBenchWorld world;
    if (!world.start()) {
        return 1;
    }
    homeBenchWorld = &world;
    sessionStore().putObject(PreferenceKeys::userInfo, nlohmann::ordered_json{{"userId", "123"}});
    // The all tab, on its first category.
    QFile preferences(sentence800::SentencePracticePreferenceStore::prefFile());
    if (!preferences.open(QIODevice::WriteOnly) ||
        preferences.write(R"({"selectedTabIndex":1})") < 0) {
        return 1;
    }
    // Closing flushes the buffered text to disk. The QFile lives until main returns, so without
    // this a page could read an empty file.
    preferences.close();
    return runBenchmarks(argc, argv);
}
