#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include "engine/engine.h"
#include "engine/view_controller.h"
#include "engine_test_support.h"

namespace runtime {
namespace {

using testing::entryHasRun;
using testing::probeProject;
using testing::waitForFrame;

// A widget that counts the paints it has received.
class PaintCountingWidget : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* /*event*/) override { ++paints; }
};

TEST(EngineFrameTest, NextFrameCallbackRunsOnceAfterTheEntryWhileTheViewIsHidden) {
    ViewController controller(800, 600, probeProject());
    ASSERT_NE(controller.engine(), nullptr);
    Engine& engine = *controller.engine();
    int calls = 0;
    bool entryRanFirst = false;
    engine.setNextFrameCallback([&] {
        ++calls;
        entryRanFirst = entryHasRun(engine);
    });

    ASSERT_TRUE(waitForFrame(engine));
    EXPECT_FALSE(controller.view()->isVisible());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(entryRanFirst);

    controller.forceRedraw();
    ASSERT_TRUE(waitForFrame(engine));
    EXPECT_EQ(calls, 1);
}

TEST(EngineFrameTest, CallbackSetDuringAFrameRunsAfterTheNextOne) {
    Engine engine(RuntimeProject{});
    std::vector<int> order;
    engine.setNextFrameCallback([&] {
        order.push_back(1);
        engine.setNextFrameCallback([&] { order.push_back(2); });
    });

    ASSERT_TRUE(waitForFrame(engine));
    EXPECT_EQ(order, std::vector<int>({1}));
    ASSERT_TRUE(waitForFrame(engine));
    EXPECT_EQ(order, std::vector<int>({1, 2}));
}

TEST(EngineFrameTest, FrameRequestsOfOneTurnMakeOneFrame) {
    Engine engine(RuntimeProject{});
    QSignalSpy frames(&engine, &Engine::frameProduced);
    engine.scheduleFrame();
    engine.scheduleFrame();
    engine.reloadSystemFonts();

    ASSERT_TRUE(frames.wait(5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(frames.count(), 1);
}

TEST(EngineFrameTest, NextPaintCallbackWaitsForTheShownWindowsFirstPaint) {
    Engine engine(RuntimeProject{});
    QWidget window;
    window.resize(200, 100);
    auto* view = new PaintCountingWidget(&window);
    view->resize(window.size());
    engine.setView(view);
    int calls = 0;
    int paintsAtCall = -1;
    engine.setNextPaintCallback([&] {
        ++calls;
        paintsAtCall = view->paints;
    });

    // Frames of a hidden window paint nothing.
    engine.scheduleFrame();
    ASSERT_TRUE(waitForFrame(engine));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);

    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 5000));
    EXPECT_GE(paintsAtCall, 1);

    view->repaint();
    engine.scheduleFrame();
    ASSERT_TRUE(waitForFrame(engine));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

TEST(EngineFrameTest, NextPaintCallbackOfAnEngineWithoutViewRunsAfterTheNextFrame) {
    Engine engine(RuntimeProject{});
    int calls = 0;
    engine.setNextPaintCallback([&] { ++calls; });

    ASSERT_TRUE(waitForFrame(engine));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace runtime
