#include <gtest/gtest.h>

#include <QWidget>

#include "window/frameless_window.h"

namespace runtime {
namespace {

// The options are process-wide: every test leaves them as it found them.
class FramelessWindowTest : public ::testing::Test {
protected:
    FramelessWindowTest() : view_(new QWidget(&window_)) {}
    ~FramelessWindowTest() override { FramelessWindow::configure(0); }

    QWidget window_;
    QWidget* view_;
};

TEST_F(FramelessWindowTest, HostShowIsHeldBackUntilTheAppShowsTheWindow) {
    struct Case {
        int options;
        bool permitsBeforeAppShow;
        bool customFrame;
    };
    const Case cases[] = {
        {0, true, false},
        {FramelessWindow::kHideOnStartup, false, false},
        {FramelessWindow::kCustomFrame, true, true},
        {FramelessWindow::kCustomFrame | FramelessWindow::kHideOnStartup, false, true},
    };
    for (const Case& c : cases) {
        FramelessWindow::configure(c.options);
        QWidget window;
        FramelessWindow frameless(new QWidget(&window));
        EXPECT_EQ(FramelessWindow::options(), c.options);
        EXPECT_EQ(frameless.permitsHostShow(), c.permitsBeforeAppShow) << c.options;

        frameless.show();
        EXPECT_TRUE(frameless.permitsHostShow()) << c.options;
        EXPECT_TRUE(window.isVisible()) << c.options;
        EXPECT_EQ(window.windowFlags().testFlag(Qt::FramelessWindowHint), c.customFrame)
            << c.options;
    }
}

TEST_F(FramelessWindowTest, HidingAgainKeepsTheHostAllowedToShow) {
    FramelessWindow::configure(FramelessWindow::kHideOnStartup);
    FramelessWindow frameless(view_);
    frameless.show();

    frameless.hide();

    EXPECT_FALSE(window_.isVisible());
    EXPECT_TRUE(frameless.permitsHostShow());
}

TEST_F(FramelessWindowTest, EachWindowNeedsItsOwnShowFromTheApp) {
    FramelessWindow::configure(FramelessWindow::kHideOnStartup);
    QWidget otherWindow;
    FramelessWindow shown(view_);
    FramelessWindow other(new QWidget(&otherWindow));

    shown.show();

    EXPECT_TRUE(shown.permitsHostShow());
    EXPECT_FALSE(other.permitsHostShow());
    EXPECT_FALSE(otherWindow.isVisible());
}

TEST_F(FramelessWindowTest, DraggingAWindowThatWasNeverShownDoesNothing) {
    FramelessWindow frameless(view_);
    frameless.startDragging();
    EXPECT_FALSE(window_.isVisible());
}

}  // namespace
}  // namespace runtime
