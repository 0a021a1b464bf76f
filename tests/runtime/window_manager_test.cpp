#include <gtest/gtest.h>

#include <cstdlib>

#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "window/window_manager.h"

namespace runtime {
namespace {

// A top-level window with the engine's view embedded after the service was created, as the
// host does it.
class WindowManagerTest : public ::testing::Test {
protected:
    WindowManagerTest() : view_(new QWidget), manager_(view_) {
        auto* layout = new QVBoxLayout(&window_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
    }

    QWidget window_;
    QWidget* view_;
    WindowManager manager_;
};

TEST_F(WindowManagerTest, ActsOnTheWindowThatHoldsTheView) {
    manager_.setTitle(QStringLiteral("Sonara平台"));

    EXPECT_EQ(manager_.window(), &window_);
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("Sonara平台"));
    EXPECT_TRUE(view_->windowTitle().isEmpty());
}

// A screen of `area` whatever the test machine's screen is.
WindowManager::AvailableArea windowTestArea(QRect area) {
    return [area](const QWidget&) { return area; };
}

TEST(WindowManagerOnAScreenTest, FractionalSizesAreRoundedWhenApplied) {
    QWidget window;
    WindowManager manager(&window, windowTestArea(QRect(0, 0, 1920, 1080)));
    manager.setMinimumSize(QSizeF(1228.8, 768));
    manager.setSize(QSizeF(1228.8, 768));

    EXPECT_EQ(window.size(), QSize(1229, 768));
    EXPECT_EQ(window.minimumSize(), QSize(1229, 768));

    manager.setSize(QSizeF(1000, 700));
    EXPECT_EQ(window.size(), QSize(1229, 768));
}

struct WindowPlacementCase {
    const char* name;
    QRect area;  // the screen's available geometry
    QSize size;  // of the start window set on it
};

class WindowPlacementTest : public ::testing::TestWithParam<WindowPlacementCase> {};

// The start window's set-up: minimum and size 1228.8 x 768, centred, then fixed.
TEST_P(WindowPlacementTest, TheFrameLiesInsideTheAvailableArea) {
    const WindowPlacementCase& screen = GetParam();
    QWidget window;
    WindowManager manager(&window, windowTestArea(screen.area));
    window.move(screen.area.topLeft() - QPoint(300, 300));

    manager.setMinimumSize(QSizeF(1228.8, 768));
    manager.setSize(QSizeF(1228.8, 768));
    manager.center();
    manager.setResizable(false);

    EXPECT_EQ(window.size(), screen.size);
    EXPECT_EQ(window.minimumSize(), screen.size);
    EXPECT_TRUE(screen.area.contains(window.frameGeometry())) << window.frameGeometry().y();
    EXPECT_LE(std::abs(window.frameGeometry().center().x() - screen.area.center().x()), 1);

    manager.setResizable(true);
    EXPECT_EQ(window.minimumSize(), screen.size);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPlacementTest,
    ::testing::Values(
        WindowPlacementCase{"Screen1280x720", QRect(0, 0, 1280, 720), QSize(1229, 720)},
        WindowPlacementCase{"Screen1366x768", QRect(0, 0, 1366, 768), QSize(1229, 768)},
        WindowPlacementCase{"Screen1440x900", QRect(0, 0, 1440, 900), QSize(1229, 768)},
        WindowPlacementCase{"Screen1920x1080", QRect(0, 0, 1920, 1080), QSize(1229, 768)},
        WindowPlacementCase{"TaskBarAtTheBottom", QRect(0, 0, 1366, 728), QSize(1229, 728)},
        WindowPlacementCase{"PanelAtTheTop", QRect(0, 40, 1280, 680), QSize(1229, 680)},
        WindowPlacementCase{"SecondScreenWithDock", QRect(1920, 0, 1152, 700), QSize(1152, 700)}),
    [](const ::testing::TestParamInfo<WindowPlacementCase>& info) { return info.param.name; });

TEST(WindowManagerOnAScreenTest, TheScreensFullSizeAtItsVisibleOriginEndsAtTheTaskBar) {
    // The main window's fitting asks for the whole screen from below a top panel.
    QWidget window;
    WindowManager manager(&window, windowTestArea(QRect(0, 40, 1280, 680)));
    manager.setResizable(false);

    manager.setPosition(QPointF(0, 40));
    manager.setSize(QSizeF(1280, 720));

    EXPECT_EQ(window.frameGeometry(), QRect(0, 40, 1280, 680));
}

TEST(WindowManagerOnAScreenTest, AFrameTallerThanTheAreaKeepsItsTitleBarInside) {
    // A window made bigger behind the manager's back: centring still shows its top.
    QWidget window;
    window.resize(900, 700);
    WindowManager manager(&window, windowTestArea(QRect(0, 40, 1280, 600)));

    manager.center();

    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(190, 40));
}

TEST_F(WindowManagerTest, CentresOnTheScreenOfTheWindow) {
    manager_.setSize(QSizeF(400, 300));
    window_.move(3, 5);

    manager_.center();

    const QRect available = window_.screen()->availableGeometry();
    EXPECT_EQ(window_.frameGeometry().center(), available.center());
}

TEST_F(WindowManagerTest, FixedWhileNotResizableAndMinimumRestoredAfterwards) {
    manager_.setMinimumSize(QSizeF(500, 400));
    manager_.setSize(QSizeF(600, 450));

    manager_.setResizable(false);
    EXPECT_EQ(window_.minimumSize(), QSize(600, 450));
    EXPECT_EQ(window_.maximumSize(), QSize(600, 450));
    manager_.setSize(QSizeF(640, 480));
    EXPECT_EQ(window_.size(), QSize(640, 480));
    EXPECT_EQ(window_.maximumSize(), QSize(640, 480));

    manager_.setResizable(true);
    EXPECT_EQ(window_.minimumSize(), QSize(500, 400));
    EXPECT_EQ(window_.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST_F(WindowManagerTest, NotMaximizableKeepsTheOtherButtonsAndTheWindowShown) {
    manager_.show();

    manager_.setMaximizable(false);
    EXPECT_FALSE(window_.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(window_.isVisible());

    manager_.setMaximizable(true);
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(WindowManagerTest, ShowRestoresAMinimisedWindow) {
    manager_.show();
    EXPECT_TRUE(window_.isVisible());

    manager_.minimize();
    EXPECT_TRUE(window_.isMinimized());
    manager_.show();
    EXPECT_FALSE(window_.isMinimized());

    manager_.hide();
    EXPECT_FALSE(window_.isVisible());
    manager_.show();
    manager_.close();
    EXPECT_FALSE(window_.isVisible());
}

TEST(WindowManagerWithoutViewTest, DoesNothingOnceTheViewIsGone) {
    auto* view = new QWidget;
    WindowManager manager(view);
    delete view;

    EXPECT_EQ(manager.window(), nullptr);
    manager.setSize(QSizeF(100, 100));
    manager.center();
    manager.show();
}

}  // namespace
}  // namespace runtime
