#include <gtest/gtest.h>

#include <QWidget>

#include "window/window_manager.h"

namespace runtime {
namespace {

class WindowStateCallsTest : public ::testing::Test {
protected:
    WindowStateCallsTest() : manager_(&window_) {}

    QWidget window_;
    WindowManager manager_;
};

TEST_F(WindowStateCallsTest, PositionMovesTheFrameReportedByBounds) {
    manager_.setSize(QSizeF(400, 300));
    manager_.show();

    manager_.setPosition(QPointF(30.4, 40.6));

    EXPECT_EQ(manager_.bounds().topLeft(), QPointF(30, 41));
    EXPECT_EQ(manager_.bounds(), QRectF(window_.frameGeometry()));
}

TEST_F(WindowStateCallsTest, LeavingFullScreenAndUnmaximizingKeepTheOtherState) {
    manager_.show();
    window_.setWindowState(Qt::WindowFullScreen | Qt::WindowMaximized);

    manager_.setFullScreen(false);
    EXPECT_FALSE(manager_.isFullScreen());
    EXPECT_TRUE(manager_.isMaximized());

    manager_.unmaximize();
    EXPECT_FALSE(manager_.isMaximized());
}

TEST_F(WindowStateCallsTest, AlwaysOnTopTogglesWithoutHidingTheWindow) {
    manager_.show();

    for (const bool onTop : {true, false}) {
        manager_.setAlwaysOnTop(onTop);
        EXPECT_EQ(window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_TRUE(window_.isVisible());
    }
}

TEST(WindowStateCallsWithoutWindowTest, CallsOnAGoneViewDoNothing) {
    auto* view = new QWidget;
    WindowManager manager(view);
    delete view;

    manager.setFullScreen(true);
    manager.unmaximize();
    manager.setPosition(QPointF(1, 1));
    manager.setAlwaysOnTop(true);
    manager.focus();

    EXPECT_TRUE(manager.bounds().isNull());
    EXPECT_FALSE(manager.isFullScreen());
    EXPECT_FALSE(manager.isMaximized());
}

}  // namespace
}  // namespace runtime
