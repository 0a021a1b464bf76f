#include <gtest/gtest.h>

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

TEST_F(WindowManagerTest, FractionalSizesAreRoundedWhenApplied) {
    manager_.setMinimumSize(QSizeF(1228.8, 768));
    manager_.setSize(QSizeF(1228.8, 768));

    EXPECT_EQ(window_.size(), QSize(1229, 768));
    EXPECT_EQ(window_.minimumSize(), QSize(1229, 768));

    manager_.setSize(QSizeF(1000, 700));
    EXPECT_EQ(window_.size(), QSize(1229, 768));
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
