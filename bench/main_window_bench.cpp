// From the login reply's last step (every route replaced by "/mainWin") to the main window's
// first paint of its header over the exam tab, and the process's peak memory then.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

#include <QApplication>
#include <QImage>

#include "bench_app_context.h"
#include "bench_run.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "lib_base/controls_services.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "main/app_init.h"
#include "new/pages/main/main_win_page.h"
#include "new/route/root_navigation.h"
#include "new/route/route_page.h"

namespace {

// The frame once its controller built the header and the exam tab's navigator.
MainWinPage* readyMainWindow(const Navigator& root) {
    auto* page =
        root.currentRoute() ? qobject_cast<MainWinPage*>(root.currentRoute()->page()) : nullptr;
    return page && page->contentStack() ? page : nullptr;
}

void BM_MainWindowFirstPaint(benchmark::State& state) {
    AppNavigation& navigation = AppContext::current().controls().navigation;
    QWidget window;
    window.resize(1229, 768);
    std::unique_ptr<Navigator> root(RootNavigation::build(navigation, QStringLiteral("/webview"),
                                                          RoutePage::tables(), &window));
    root->setGeometry(window.rect());
    window.show();
    for (auto _ : state) {
        RootNavigation::offAllNamed(navigation, RouteNames::kMainWin);
        MainWinPage* page = nullptr;
        while (!(page = readyMainWindow(*root))) {
            QCoreApplication::processEvents();
        }
        QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
        window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        RootNavigation::offAllNamed(navigation, QStringLiteral("/webview"));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_MainWindowFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchAppContext context;
    // Nobody is signed in: the frame's loads stay on this machine.
    setupServiceLocator(getIt());
    globalProvider().setContainer(std::make_shared<ProviderContainer>());
    return runBenchmarks(argc, argv);
}
