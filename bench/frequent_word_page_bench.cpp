// The desktop frequent-word page's first paint over 2,000 frequent wrong words in their groups,
// 800 of them in the group it opens on, from building the page to its first frame.

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <vector>

#include <QApplication>
#include <QChar>

#include "bench_app_context.h"
#include "bench_first_paint.h"
#include "bench_run.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "main/app_init.h"
#include "main/normal_exam_composition.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/windows/practice/page/frequent_word/frequent_word_windows_page.h"

namespace {

constexpr int kFrequentBenchGroups[] = {800, 500, 300, 200, 200};

FrequentWordModel frequentBenchStore() {
    FrequentWordModel store;
    std::vector<TestWord>* groups[] = {&store.flatTongueWords, &store.noseWords, &store.nlhfWords,
                                       &store.jqxWords, &store.otherWords};
    int made = 0;
    for (size_t group = 0; group < std::size(groups); ++group) {
        for (int i = 0; i < kFrequentBenchGroups[group]; ++i, ++made) {
            TestWord word;
            // One or two characters, as in the learner's lists.
            word.word = QString(QChar(char16_t(0x4e00 + made)));
            word.pinyin = QStringLiteral("zhī");
            if (made % 3 == 0) {
                word.word += QChar(char16_t(0x6000 + made % 160));
                word.pinyin += QStringLiteral(",dào");
            }
            word.wrongExtent = 1 + made % 3;
            word.score = made % 60;
            groups[group]->push_back(word);
            store.testWords.push_back(word);
        }
    }
    store.velarWords = store.otherWords;
    store.totalNumber = made;
    store.flatTongueRatio = 800.0 / made;
    store.noseWordsRatio = 500.0 / made;
    store.nlhfWordsRatio = 300.0 / made;
    store.jqxWordsRatio = 200.0 / made;
    store.otherWordsRatio = 200.0 / made;
    store.isDataLoaded = true;
    return store;
}

void BM_FrequentWordPageFirstPaint(benchmark::State& state) {
    globalProvider().readNotifier(frequentWordProvider).setState(frequentBenchStore());
    const std::shared_ptr<const NormalExamServices> services =
        composeNormalExamServices(appContext());
    timeFirstPaints(
        state,
        [&services] {
            return std::make_unique<FrequentWordWindowsPage>(
                FrequentWordWindowsPageArgs{BasicTrainType::flatTongue, 0}, *services);
        },
        QSize(1229, 706));
}
BENCHMARK(BM_FrequentWordPageFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchAppContext context;
    setupServiceLocator(getIt());
    globalProvider().setContainer(std::make_shared<ProviderContainer>());
    return runBenchmarks(argc, argv);
}
