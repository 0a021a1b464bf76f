/*
 * Drives the window's close button through its exit confirmation with real mouse clicks. The
 * fixture places the button row in the overlay's window, openExitConfirmation() brings up the
 * dialog, and the tests then cancel or confirm it and look at whether the window is still visible.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "controls_grab.h"
#include "dialog_overlay_fixture.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/text_view.h"
#include "page/windows/app_desktop/window_buttons.h"

namespace {

// The login window's button row in the overlay's window.
class WindowButtonsTest : public ::testing::Test {
protected:
    WindowButtonsTest() {
        buttons = new WindowButtons(&w.window);
        buttons->move(w.window.width() - buttons->sizeHint().width(), 0);
        buttons->resize(buttons->sizeHint());
        buttons->show();
        // The buttons were added to the window after the overlay, so it is raised again to keep
        // dialogs above them.
        w.overlay->raise();
    }

    BaseDialogDesktopBuilder* exitDialog() const {
        return w.overlay->findChild<BaseDialogDesktopBuilder*>();
    }

    // The wait ends only when logout_dialog is the sole open tag. A failed ASSERT leaves just this
    // helper, not the calling test.
    void openExitConfirmation() {
        QTest::mouseClick(buttons->closeButton(), Qt::LeftButton);
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return w.openTags() == QStringList{"logout_dialog"}; }));
        w.settle();
    }

    OverlayWindow w;
    WindowButtons* buttons = nullptr;
};

TEST_F(WindowButtonsTest, TheCloseButtonAsksFirstAndCancelLeavesTheWindowOpen) {
    EXPECT_EQ(buttons->closeButtonColors().mouseOver, QColor(0xD3, 0x2F, 0x2F));
    EXPECT_EQ(buttons->closeButtonColors().mouseDown, QColor(0xB7, 0x1C, 0x1C));
    EXPECT_EQ(buttons->buttonColors().iconNormal, QColor(Qt::black));
    openExitConfirmation();
    EXPECT_TRUE(w.window.isVisible());
    // The pointer is null when the overlay holds no such dialog, hence the check before its
    // options are read.
    BaseDialogDesktopBuilder* dialog = exitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->options().title, "提示");
    EXPECT_FALSE(dialog->options().centerTitle);
    EXPECT_EQ(dialog->options().positiveLabel, "退出");
    EXPECT_EQ(dialog->options().negativeLabel, "取消");
    auto* message = qobject_cast<TextView*>(dialog->content());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->span().text, "确定要退出OravinSonara系统吗？");
    EXPECT_TRUE(saveControlGrab(w.window, QStringLiteral("exit_confirmation")));

    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    w.settle();
    EXPECT_TRUE(w.openTags().isEmpty());
    EXPECT_TRUE(w.window.isVisible());
}

TEST_F(WindowButtonsTest, ConfirmingClosesTheWindowAtOnce) {
    openExitConfirmation();
    QTest::mouseClick(exitDialog()->confirmButton(), Qt::LeftButton);
    // Nothing is awaited between click and check: the window must be hidden by the time the click
    // returns.
    EXPECT_FALSE(w.window.isVisible());
}

}  // namespace
