/*
 * Drives the ways of closing the window, with clicks, a key press and close requests, and checks
 * which question comes up and whether the window stays. The fixture puts the button row into the
 * overlay's window, and its helpers click the close button and wait for the expected dialog tag.
 * The tests then read the dialog, press one of its buttons and look at the window again. Which
 * question comes depends on appContext().unsavedResults(): a pending result replaces the plain
 * exit question with the one about losing results.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QCoroTask>
#include <QTest>
#include <QWindow>

#include "config/font_config.h"
#include "framework/app_context.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/widgets/text_view.h"
#include "page/windows/app_desktop/window_buttons.h"
#include "service/unsaved_results.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "widget/dialog/unsaved_results_dialogs.h"

namespace {

// Completes at once with false, so a result held with it stays pending until the user gives it up.
QCoro::Task<bool> windowButtonsNeverSaved() {
    co_return false;
}

// The login window's button row in the overlay's window.
class WindowButtonsTest : public ::testing::Test {
protected:
    // The row sits flush right at its hinted size. Being created after the overlay, it would be
    // stacked above it, so the overlay is raised again to let dialogs cover the buttons.
    WindowButtonsTest() {
        buttons = new WindowButtons(&w.window);
        buttons->move(w.window.width() - buttons->sizeHint().width(), 0);
        buttons->resize(buttons->sizeHint());
        buttons->show();
        w.overlay->raise();
    }

    // Null while no dialog is open. The search takes the first match, so it relies on one dialog
    // being open at a time.
    BaseDialogDesktopBuilder* exitDialog() const {
        return w.overlay->findChild<BaseDialogDesktopBuilder*>();
    }

    void openExitConfirmation() {
        QTest::mouseClick(buttons->closeButton(), Qt::LeftButton);
        // The whole tag list is compared, so a second open dialog fails the wait too. A failed
        // ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return w.openTags() == QStringList{"logout_dialog"}; }));
        w.settle();
    }

    // A result the program holds unsaved; its notice is closed again.
    void holdAnUnsavedResult() {
        // Holding the result brings up its notice. It must be gone before the close button is
        // clicked, since openUnsavedExitQuestion() expects its own tag to be the only one.
        appContext().unsavedResults().hold(QStringLiteral("模拟考试"),
                                           [] { return windowButtonsNeverSaved(); });
        w.settleShows();
        w.dismissAll();
    }

    void openUnsavedExitQuestion() {
        QTest::mouseClick(buttons->closeButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return w.openTags() == QStringList{kUnsavedResultsExitDialogTag}; }));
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
    // Checked without settling first: the window has to be hidden by the time the click returns.
    EXPECT_FALSE(w.window.isVisible());
}

TEST_F(WindowButtonsTest, WithAResultHeldTheCloseAsksAndOnlyGivingItUpCloses) {
    // Past the click debounce between the answers.
    ControlsTapper tapper;
    holdAnUnsavedResult();
    openUnsavedExitQuestion();
    BaseDialogDesktopBuilder* dialog = exitDialog();
    ASSERT_NE(dialog, nullptr);
    // The roles are swapped against the plain exit question: here the confirm button keeps the
    // window and the cancel button leaves.
    EXPECT_EQ(dialog->options().positiveLabel, "继续等待");
    EXPECT_EQ(dialog->options().negativeLabel, "仍然退出");
    auto* message = qobject_cast<TextView*>(dialog->content());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->span().text, "还有成绩尚未保存，现在退出将丢失这些成绩。确定退出吗？");
    EXPECT_TRUE(saveControlGrab(w.window, QStringLiteral("unsaved_results_exit_question")));
    w.dismissAll();

    const struct {
        const char* name;
        std::function<void(BaseDialogDesktopBuilder*)> answer;
    } keepWaiting[] = {
        {"继续等待", [&tapper](BaseDialogDesktopBuilder* d) { tapper.tap(d->confirmButton()); }},
        {"Esc",
         [this, &tapper](BaseDialogDesktopBuilder*) {
             // A key press does not go through tap(), so the debounce time is passed by hand.
             tapper.passDebounce(w.page);
             QTest::keyClick(w.page, Qt::Key_Escape);
         }},
        {"the close cross",
         [&tapper](BaseDialogDesktopBuilder* d) { tapper.tap(d->closeButton()); }},
    };
    // Each answer must leave the result pending, or the next round would get the plain exit
    // question and openUnsavedExitQuestion() would time out.
    for (const auto& c : keepWaiting) {
        openUnsavedExitQuestion();
        c.answer(exitDialog());
        w.settle();
        EXPECT_TRUE(w.openTags().isEmpty()) << c.name;
        EXPECT_TRUE(w.window.isVisible()) << c.name;
        EXPECT_TRUE(appContext().unsavedResults().hasPending()) << c.name;
    }

    openUnsavedExitQuestion();
    tapper.tap(exitDialog()->cancelButton());
    EXPECT_FALSE(w.window.isVisible());
    EXPECT_FALSE(appContext().unsavedResults().hasPending()) << "given up, not retried";
}

// The window manager's close (Alt+F4, its title bar), delivered as the window system delivers
// it, asks as the program's own button does, once however often it comes.
TEST_F(WindowButtonsTest, EveryCloseOfTheWindowAsksFirst) {
    ControlsTapper tapper;
    new ExitCloseGuard(w.window);
    // A widget has a window handle only once its native window exists, hence the check before use.
    QWindow* platformWindow = w.window.windowHandle();
    ASSERT_NE(platformWindow, nullptr);
    for (int closes = 1; closes <= 2; ++closes) {
        // QWindow::close() returns false when the close event is refused. The second round sends a
        // request while the question is still open, and the one-element tag list shows that no
        // second dialog was stacked on it.
        EXPECT_FALSE(platformWindow->close());
        w.settle();
        EXPECT_TRUE(w.window.isVisible());
        EXPECT_EQ(w.openTags(), QStringList{"logout_dialog"}) << "asked once after " << closes;
    }
    auto* message = qobject_cast<TextView*>(exitDialog()->content());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->span().style.fontSize,
              dialogTextStyle(font_config::kNormalWeight, buttons->closeButton()->messageSize(), {})
                  .fontSize)
        << "the size the close button the window shows asks in";
    tapper.tap(exitDialog()->cancelButton());
    w.settle();
    EXPECT_TRUE(w.openTags().isEmpty());
    EXPECT_TRUE(w.window.isVisible());

    // A cancelled question does not use up the guard: the next request is refused and asked about
    // again. After the confirmation the same guard has to let the close through.
    EXPECT_FALSE(platformWindow->close());
    w.settle();
    tapper.tap(exitDialog()->confirmButton());
    EXPECT_FALSE(w.window.isVisible());
}

TEST_F(WindowButtonsTest, WithAResultHeldEveryCloseOfTheWindowAsksTheUnsavedQuestion) {
    ControlsTapper tapper;
    new ExitCloseGuard(w.window);
    holdAnUnsavedResult();

    for (int closes = 1; closes <= 2; ++closes) {
        // Goes through QWidget::close(), which also returns false when the close event is ignored.
        EXPECT_FALSE(w.window.close());
        w.settle();
        EXPECT_TRUE(w.window.isVisible());
        EXPECT_EQ(w.openTags(), QStringList{kUnsavedResultsExitDialogTag})
            << "asked once after " << closes << " closes";
    }
    // Confirm means waiting on in this question, so both the window and the pending result survive
    // it. Only the cancel button below drops the result and closes.
    tapper.tap(exitDialog()->confirmButton());
    w.settle();
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_TRUE(appContext().unsavedResults().hasPending());

    EXPECT_FALSE(w.window.close());
    w.settle();
    tapper.tap(exitDialog()->cancelButton());
    EXPECT_FALSE(w.window.isVisible());
    EXPECT_FALSE(appContext().unsavedResults().hasPending());
}

}  // namespace
