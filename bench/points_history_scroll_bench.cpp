// Scrolling a points history of 1,000 entries from top to bottom, one wheel notch (120 logical
// pixels) a frame: the list loaded once from the loopback stand-in, each frame its viewport
// drawn offscreen.

#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <nlohmann/json.hpp>

#include "bench_run.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_easy_refresh/refresher_component.h"
#include "page/windows/task/points_record_widget.h"
#include "standin_bench_world.h"

namespace {

// Times how fast the points list repaints while it scrolls. main scripts the server's reply,
// builds the widget, waits until its rows are loaded and laid out, and then publishes the scroll
// area through a file-level pointer. The benchmark function reads that pointer, steps the scroll
// bar and renders the viewport after each step. The pointer stays null when the setup failed and
// is cleared before the widget is destroyed.
constexpr int kPointsBenchEntries = 1000;
constexpr int kPointsBenchNotch = 120;

QByteArray pointsBenchHistory() {
    nlohmann::json list = nlohmann::json::array();
    const int64_t newest = 1765778400000;
    for (int i = 0; i < kPointsBenchEntries; ++i) {
        // The cast to int64_t comes before the multiplication because the last offset, 999 *
        // 3,600,000 = 3,596,400,000, does not fit in a 32-bit int.
        list.push_back({{"amount", 1 + i % 5},
                        {"source", i % 3 == 0 ? "完成一次模拟考场测试，获得积分奖励" : "每日签到"},
                        {"createTime", newest - int64_t(i) * 3600 * 1000}});
    }
    const nlohmann::json reply = {{"success", true},
                                  {"code", 200},
                                  {"msg", "success"},
                                  {"data", {{"total", kPointsBenchEntries}, {"list", list}}}};
    return QByteArray::fromStdString(reply.dump());
}

QScrollArea* pointsBenchList = nullptr;

void BM_PointsHistoryScroll(benchmark::State& state) {
    if (!pointsBenchList) {
        state.SkipWithError("the stand-in server did not start or the history did not load");
        return;
    }
    QScrollBar* bar = pointsBenchList->verticalScrollBar();
    QWidget* viewport = pointsBenchList->viewport();
    // Made once at the viewport's size, so the widget must not be resized while the loop runs.
    QImage frame(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The last frame can stop short of the bottom: with a maximum of 250 the frames are at 0,
        // 120 and 240.
        for (int at = bar->minimum(); at <= bar->maximum(); at += kPointsBenchNotch) {
            bar->setValue(at);
            viewport->render(&frame);
            benchmark::DoNotOptimize(frame.constBits());
        }
        state.PauseTiming();
        // The jump back to the top is kept out of the timing, and each iteration starts from the
        // same position.
        bar->setValue(bar->minimum());
        state.ResumeTiming();
    }
    // Matches the loop above for a minimum of 0: a maximum of 250 gives 250 / 120 + 1 = 3 frames.
    state.counters["frames"] = double(bar->maximum() / kPointsBenchNotch + 1);
}
BENCHMARK(BM_PointsHistoryScroll)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int code = 0;
    {
        StandinBenchWorld world;
        std::unique_ptr<PointsRecordWidget> history;
        const QString path = QStringLiteral("/zelTestDuxue/student/pointDetails");
        if (world.start() &&
            world.server.script(StandinServer::Script(path).body(pointsBenchHistory()))) {
            history = std::make_unique<PointsRecordWidget>(appContext().tasks());
            history->resize(800, 560);
            history->show();
            // The one page is asked for once the list shows, and handled when no task runs.
            while (world.server.requests(path).isEmpty() || appContext().tasks().running() > 0) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            }
            QScrollArea* list = history->findChild<RefresherComponent*>()->scrollArea();
            if (history->logic().dataList().size() == std::size_t(kPointsBenchEntries)) {
                // The rows are laid out when the scroll range covers them.
                while (list->verticalScrollBar()->maximum() < list->viewport()->height()) {
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                }
                pointsBenchList = list;
            }
        }
        // Runs after a failed setup too, so that the benchmark itself reports the error.
        code = runBenchmarks(argc, argv);
        // The scroll area belongs to the widget destroyed next, so the pointer is cleared first.
        pointsBenchList = nullptr;
        history.reset();
        // Tasks that outlive the widget finish here, while the server in world still exists.
        while (appContext().tasks().running() > 0) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
    }
    return code;
}
