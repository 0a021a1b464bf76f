/*
 * Drives the dialog overlay in real windows and checks what a close, a back, a key or a press acts
 * on when dialogs, a toast and the loading indicator are up together. A test builds an
 * OverlayWindow, shows content on its overlay or through showDialogKX, lets the shows and closes
 * settle, and then compares open tags, answer counters or the focus. Later tests add navigators,
 * to check that dialogs hide under a pushed page and close with their own. Helpers such as
 * showDialogKX and toastUtils are not told which window to use, so tests of them also control the
 * active window and the order in which overlays appear.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "http/api.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog/loading_indicator_view.h"
#include "lib_base/dialog/main_action.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/route/popup_route.h"
#include "lib_base/widgets/tap_target.h"
#include "new/route/root_navigation.h"
#include "page/exam/basic_train/widget/basic_train_result_card.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/installed_ui_presenter.h"
#include "support/provider_container.h"
#include "support/route_test_pages.h"
#include "support/test_navigation.h"
#include "theme/keyboard_focus_ring.h"
#include "utils/toast_utils.h"

using std::chrono::milliseconds;

namespace {

enum class OverlayAct { tagClose, untaggedClose, back };

// Open dialogs, toast and loading before the act, then the same three after it. Tags are listed
// oldest first, in the order the dialogs are shown.
struct OverlayCloseCase {
    const char* name;
    QStringList open;
    bool toast;
    bool loading;
    OverlayAct act;
    // Read only by the tagged close.
    QString tag;
    QStringList remaining;
    bool toastAfter;
    bool loadingAfter;
    bool consumed;  // for the back only
};

// A tagged close takes the oldest dialog with that tag, so {a, b, a} becomes {b, a}; an unknown
// tag closes nothing, except the loading when no dialog is open. An untagged close takes the
// loading, then the toast, then the newest dialog, one per call. The back takes the loading, then
// the newest dialog, and leaves the toast alone; with neither of the first two it is not consumed.
const OverlayCloseCase kOverlayCloseCases[] = {
    {"tag closes one carrying it",
     {"a", "b", "a"},
     false,
     false,
     OverlayAct::tagClose,
     "a",
     {"b", "a"},
     false,
     false,
     false},
    {"unknown tag closes nothing",
     {"a"},
     true,
     false,
     OverlayAct::tagClose,
     "x",
     {"a"},
     true,
     false,
     false},
    {"unknown tag with only loading closes it",
     {},
     false,
     true,
     OverlayAct::tagClose,
     "x",
     {},
     false,
     false,
     false},
    {"unknown tag leaves loading under a dialog",
     {"a"},
     false,
     true,
     OverlayAct::tagClose,
     "x",
     {"a"},
     false,
     true,
     false},
    {"untagged closes loading first",
     {"a"},
     true,
     true,
     OverlayAct::untaggedClose,
     "",
     {"a"},
     true,
     false,
     false},
    {"untagged closes the toast before a dialog",
     {"a"},
     true,
     false,
     OverlayAct::untaggedClose,
     "",
     {"a"},
     false,
     false,
     false},
    {"untagged closes the newest dialog",
     {"a", "b"},
     false,
     false,
     OverlayAct::untaggedClose,
     "",
     {"a"},
     false,
     false,
     false},
    {"untagged with nothing open",
     {},
     false,
     false,
     OverlayAct::untaggedClose,
     "",
     {},
     false,
     false,
     false},
    {"back closes loading first",
     {"a"},
     true,
     true,
     OverlayAct::back,
     "",
     {"a"},
     true,
     false,
     true},
    {"back closes the newest dialog, not the toast",
     {"a", "b"},
     true,
     false,
     OverlayAct::back,
     "",
     {"a"},
     true,
     false,
     true},
    {"back with only a toast goes to the page",
     {},
     true,
     false,
     OverlayAct::back,
     "",
     {},
     true,
     false,
     false},
};

}  // namespace

TEST(DialogOverlayRules, TagUntaggedAndBackCloseWhatTheRulesSay) {
    for (const OverlayCloseCase& c : kOverlayCloseCases) {
        SCOPED_TRACE(c.name);
        OverlayWindow w;
        for (const QString& tag : c.open) {
            OverlayShowOptions options;
            options.tag = tag;
            w.overlay->show(overlayTestContent(), options);
        }
        if (c.toast) {
            w.overlay->showToast(ToastEntry{"toast text"});
        }
        if (c.loading) {
            w.overlay->showLoading();
        }
        w.settle();
        // Stays false for the two closes, which is why their rows expect false.
        bool consumed = false;
        switch (c.act) {
            case OverlayAct::tagClose:
                w.overlay->dismiss(c.tag);
                break;
            case OverlayAct::untaggedClose:
                w.overlay->dismiss();
                break;
            case OverlayAct::back:
                consumed = w.overlay->back();
                break;
        }
        // A closing dialog remains in the list until its animation ends, so the tags are read only
        // after settling.
        w.settle();
        EXPECT_EQ(w.openTags(), c.remaining);
        EXPECT_EQ(w.overlay->isToastShown(), c.toastAfter);
        EXPECT_EQ(w.overlay->isLoadingShown(), c.loadingAfter);
        EXPECT_EQ(consumed, c.consumed);
    }
}

TEST(DialogOverlayRules, TwoDialogsWithOneTagCloseOldestFirstOneByOne) {
    OverlayWindow w;
    OverlayShowOptions options;
    options.tag = "same";
    // With equal tags only the content tells the two dialogs apart. The first is closed along with
    // its dialog, so only the second is compared afterwards.
    QWidget* first = overlayTestContent();
    QWidget* second = overlayTestContent();
    w.overlay->show(first, options);
    w.overlay->show(second, options);
    w.settle();
    ASSERT_EQ(w.openTags(), QStringList({"same", "same"}));

    w.overlay->dismiss("same");
    w.settle();
    ASSERT_EQ(w.overlay->dialogs().size(), 1);
    EXPECT_EQ(w.overlay->dialogs().front().content, second);

    w.overlay->dismiss("same");
    w.settle();
    EXPECT_TRUE(w.overlay->dialogs().isEmpty());
}

// Fixes the timeline of a close: onDismiss runs inside dismiss, the entry stays marked as closing
// for 200 ms, then it leaves the list and the future of show finishes. The future of dismiss
// finishes 20 ms later, at 220 ms.
TEST(DialogOverlayRules, TheCloseRunsOnDismissThenAnimatesThenRemovesThenSettles) {
    OverlayWindow w;
    QStringList events;
    OverlayShowOptions options;
    options.tag = "ordered";
    options.onDismiss = [&] { events.append("onDismiss"); };
    // Becomes null once the widget is deleted, which shows that the overlay disposes of the
    // content it was given.
    QPointer<QWidget> content = overlayTestContent();
    QFuture<void> closed = w.overlay->show(content, options);
    w.settle();

    QFuture<void> ended = w.overlay->dismiss("ordered");
    EXPECT_EQ(events, QStringList({"onDismiss"}));
    EXPECT_FALSE(closed.isFinished());
    EXPECT_TRUE(w.overlay->dialogs().front().closing);

    // One step short of the end, then the last millisecond: 199 + 1 = 200.
    w.scheduler.advance(milliseconds(199));
    EXPECT_FALSE(closed.isFinished());
    w.scheduler.advance(milliseconds(1));
    EXPECT_TRUE(closed.isFinished());
    EXPECT_TRUE(w.overlay->dialogs().isEmpty());
    EXPECT_FALSE(ended.isFinished());
    // deleteLater only takes effect when its event is delivered. No event loop runs between these
    // lines, so the deletion is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(content.isNull());

    w.scheduler.advance(milliseconds(20));
    EXPECT_TRUE(ended.isFinished());
    // A second close of the same tag finds nothing.
    w.overlay->dismiss("ordered");
    EXPECT_EQ(events.size(), 1);
}

TEST(DialogOverlayMask, TakesEveryPressAndClosesOnlyWhenAskedTo) {
    for (const bool clickMaskDismiss : {false, true}) {
        SCOPED_TRACE(clickMaskDismiss);
        OverlayWindow w;
        OverlayShowOptions options;
        options.clickMaskDismiss = clickMaskDismiss;
        w.overlay->show(overlayTestContent(), options);
        w.settle();

        // Away from the dialog's content, so the press lands on the mask.
        const QPoint corner(10, 10);
        // mouseClick delivers to the widget it is given and does no hit testing of its own. The
        // topmost widget at the point has to be looked up, or the press would go past the mask.
        QWidget* target = w.window.childAt(corner);
        ASSERT_NE(target, nullptr);
        EXPECT_NE(target, w.page);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&w.window, corner));
        w.settle();
        // The page stays untouched in both modes; the option decides only whether the press closes
        // the dialog.
        EXPECT_EQ(w.page->presses, 0);
        EXPECT_EQ(w.overlay->dialogs().size(), clickMaskDismiss ? 0 : 1);
    }
}

TEST(DialogOverlayMask, WithNothingButAToastThePageTakesThePress) {
    OverlayWindow w;
    w.overlay->showToast(ToastEntry{"hello"});
    w.overlay->showLoading();
    w.settle();
    // Toast and loading are both up, yet the lookup at the centre still finds the page, so neither
    // lays a mask over it.
    const QPoint centre = w.window.rect().center();
    EXPECT_EQ(w.window.childAt(centre), w.page);
}

TEST(DialogOverlayBack, EscAndTheMouseBackButtonCloseLoadingThenTheNewestDialog) {
    OverlayWindow w;
    OverlayShowOptions options;
    options.tag = "older";
    w.overlay->show(overlayTestContent(), options);
    options.tag = "newer";
    w.overlay->show(overlayTestContent(), options);
    w.overlay->showLoading();
    w.settle();

    // The keys go to the page and not to a dialog, so the test also shows that the overlay takes
    // them before the page does.
    QTest::keyClick(w.page, Qt::Key_Escape);
    // Checked without settling: the loading goes at once, while a dialog needs time for its
    // animation.
    EXPECT_FALSE(w.overlay->isLoadingShown());
    EXPECT_EQ(w.openTags(), QStringList({"older", "newer"}));

    QTest::keyClick(w.page, Qt::Key_Escape);
    w.settle();
    EXPECT_EQ(w.openTags(), QStringList({"older"}));

    QTest::mouseClick(w.page, Qt::BackButton);
    w.settle();
    EXPECT_TRUE(w.openTags().isEmpty());
    EXPECT_EQ(w.page->escapes, 0);

    // With nothing left to close, the same key reaches the page. The zero above shows that the
    // earlier presses did not.
    QTest::keyClick(w.page, Qt::Key_Escape);
    EXPECT_EQ(w.page->escapes, 1);
}

// A form with an editor and its main button, which counts its presses.
struct EnterForm {
    // The button's callback holds this pointer, so the form object must stay in place for as long
    // as the button can be pressed. Without a parent, the body is meant to be handed to the
    // overlay.
    explicit EnterForm(QWidget* parent = nullptr) : body(new QWidget(parent)) {
        body->setFixedSize(240, 120);
        auto* column = new QVBoxLayout(body);
        line = new QLineEdit;
        notes = new QPlainTextEdit;
        column->addWidget(line);
        column->addWidget(notes);
        auto* label = new QLabel(QStringLiteral("确定"));
        button = new TapTarget(label, [this] { ++presses; });
        // The mark is what Enter looks for; an unmarked button would not be pressed from the
        // editor.
        markMainAction(button);
        column->addWidget(button);
    }
    QWidget* body;
    QLineEdit* line = nullptr;
    QPlainTextEdit* notes = nullptr;
    TapTarget* button = nullptr;
    int presses = 0;
};

TEST(DialogOverlayEnter, EnterPressesTheMainActionOfTheNewestDialogOrElseOfTheForm) {
    OverlayWindow w;
    EnterForm page(w.page);
    // A child added to a window that is already visible stays hidden until it is shown.
    page.body->show();
    page.line->setFocus();
    QTest::keyClick(page.line, Qt::Key_Return);
    EXPECT_EQ(page.presses, 1) << "the window's form without a dialog";

    EnterForm dialog;
    w.overlay->show(dialog.body, {});
    w.settle();
    dialog.line->setFocus();
    // Key_Enter is the keypad key and Key_Return the main one; both have to press the main action.
    QTest::keyClick(dialog.line, Qt::Key_Enter);
    EXPECT_EQ(dialog.presses, 1);
    EXPECT_EQ(page.presses, 1) << "the form under the dialog";
    // A multi-line editor needs Enter for itself, so here the key must write a line and leave the
    // button alone.
    dialog.notes->setFocus();
    QTest::keyClick(dialog.notes, Qt::Key_Return);
    EXPECT_EQ(dialog.presses, 1) << "a line break in the notes";
    EXPECT_EQ(dialog.notes->toPlainText(), QStringLiteral("\n"));

    // A dialog without a main action keeps Enter from the form under it.
    w.overlay->show(overlayTestContent(), {});
    w.settle();
    // Sent to the page on purpose: the newest dialog decides, so neither the older dialog's button
    // nor the form's may run.
    QTest::keyClick(w.page, Qt::Key_Return);
    EXPECT_EQ(dialog.presses, 1);
    EXPECT_EQ(page.presses, 1);
}

using DialogOverlayEnterFrames = DesktopDialogTest;

TEST_F(DialogOverlayEnterFrames, EnterPressesTheConfirmButtonOfTheDialogFrames) {
    OverlayWindow w;
    // Counts over both frames, so the second one has to bring it to exactly 2.
    int confirmed = 0;
    BaseDialogOptions card;
    card.positiveLabel = QStringLiteral("确定");
    card.onConfirm = [&confirmed] { ++confirmed; };
    w.overlay->show(
        new BaseDialogBuilder(overlayTestContent(), DialogActionType::horizontalAction, 240, card),
        {});
    w.settleShows();
    QTest::keyClick(w.page, Qt::Key_Return);
    w.settleShows();
    EXPECT_EQ(confirmed, 1);
    // Clears the first frame, so that the second press can only be answered by the desktop one.
    w.dismissAll();

    BaseDialogDesktopOptions desktop;
    desktop.title = QStringLiteral("提示");
    desktop.showBottomAction = true;
    desktop.onConfirm = [&confirmed] { ++confirmed; };
    w.overlay->show(new BaseDialogDesktopBuilder(overlayTestContent(), desktop), {});
    w.settleShows();
    // Past the click guard of the first press.
    ControlsTapper guard;
    guard.passDebounce(w.page);
    QTest::keyClick(w.page, Qt::Key_Return);
    w.settleShows();
    EXPECT_EQ(confirmed, 2);
}

// Which answer of a dialog frame ran.
struct OverlayFrameAnswers {
    int confirm = 0;
    int cancel = 0;
    int close = 0;
    // Compares all three counters, so expecting {0, 1, 0} also shows that confirm and close did
    // not run and that cancel ran just once.
    bool operator==(const OverlayFrameAnswers&) const = default;
};

// Esc takes the way out that each frame offers: the desktop frame's close, the dual card's cancel,
// or the confirm where escapeConfirms is set. A single-button card without that option closes and
// runs no callback.
TEST_F(DialogOverlayEnterFrames, EscAnswersEachFrameAsAClickOnItsCancelControlDoes) {
    enum class Frame { desktopBar, cardDual, cardQuestionGoingOn, cardSingle, cardSingleGoingOn };
    const struct {
        const char* name;
        Frame frame;
        OverlayFrameAnswers expected;
    } cases[] = {
        {"a desktop frame: its close button", Frame::desktopBar, {0, 0, 1}},
        {"a card with two buttons: its cancel", Frame::cardDual, {0, 1, 0}},
        {"a question whose confirm goes on: the confirm", Frame::cardQuestionGoingOn, {1, 0, 0}},
        {"a card with one button: only closes", Frame::cardSingle, {0, 0, 0}},
        {"a notice whose one button goes on: that button", Frame::cardSingleGoingOn, {1, 0, 0}},
    };
    ControlsTapper tapper;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayWindow w;
        OverlayFrameAnswers answers;
        QWidget* frame = nullptr;
        if (c.frame == Frame::desktopBar) {
            BaseDialogDesktopOptions desktop;
            desktop.title = QStringLiteral("确定现在退出考试？");
            desktop.showBottomAction = true;
            desktop.onConfirm = [&answers] { ++answers.confirm; };
            desktop.onCancel = [&answers] { ++answers.cancel; };
            desktop.onClose = [&answers] { ++answers.close; };
            frame = new BaseDialogDesktopBuilder(overlayTestContent(), desktop);
        } else {
            BaseDialogOptions card;
            card.onConfirm = [&answers] { ++answers.confirm; };
            card.onCancel = [&answers] { ++answers.cancel; };
            const bool single = c.frame == Frame::cardSingle || c.frame == Frame::cardSingleGoingOn;
            // Set for the two cases where Esc has to run the confirm. The dual and the single card
            // are otherwise built with the same callbacks as their counterparts, so this option
            // alone makes the difference.
            card.escapeConfirms =
                c.frame == Frame::cardQuestionGoingOn || c.frame == Frame::cardSingleGoingOn;
            const DialogActionType type = single ? DialogActionType::realModeExamTipSingleAction
                                                 : DialogActionType::realModeExamTipDualAction;
            frame = new BaseDialogBuilder(overlayTestContent(), type, 340, card);
        }
        w.overlay->show(frame, {});
        // Still fading in: the key must not be lost to the entry.
        tapper.passDebounce(w.page);
        // No settling between the show and this key, so it arrives during the entry animation.
        QTest::keyClick(w.page, Qt::Key_Escape);
        w.settleShows();
        EXPECT_EQ(answers, c.expected);
        EXPECT_EQ(w.page->escapes, 0) << "the dialog took the key";
        // All counters are zero in this case, which would also fit an ignored key. The closed
        // dialog shows that Esc did act.
        if (c.frame == Frame::cardSingle) {
            EXPECT_FALSE(w.overlay->hasOpenDialog());
        }
        w.dismissAll();
    }
}

TEST_F(DialogOverlayEnterFrames, EnterAndSpacePressTheOnlyButtonOfADialog) {
    // The explanation's text comes from the remote parameters.
    installProviderContainer();
    ControlsTapper tapper;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key == Qt::Key_Space ? "Space" : "Enter");
        OverlayWindow w;
        // Is not told where to show, so the window must exist before this call.
        showBasicTrainResultInfo(BasicTrainResultInfo::duration, true);
        w.settleShows();
        ASSERT_EQ(w.overlay->dialogs().size(), 1);
        // Both rounds share one click guard, so the second press would be dropped if it followed
        // the first too closely.
        tapper.passDebounce(w.page);
        QTest::keyClick(w.page, key);
        w.settleShows();
        EXPECT_FALSE(w.overlay->hasOpenDialog()) << "its 我知道了 closed it";
    }
}

TEST_F(DialogOverlayEnterFrames, EnterAndSpacePressTheButtonTabReachedInsteadOfTheConfirm) {
    // Has to live through the test, since it is asked below which widget carries the ring.
    const KeyboardFocusRing ring;
    ControlsTapper tapper;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key == Qt::Key_Space ? "Space" : "Enter");
        OverlayWindow w;
        w.window.activateWindow();
        // focusWidget() gives null while no window of the application is active, and the Tab loop
        // below sends its keys to that widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        OverlayFrameAnswers answers;
        BaseDialogOptions card;
        card.onConfirm = [&answers] { ++answers.confirm; };
        card.onCancel = [&answers] { ++answers.cancel; };
        auto* dialog = new BaseDialogBuilder(
            overlayTestContent(), DialogActionType::realModeExamTipDualAction, 340, card);
        w.overlay->show(dialog, {});
        w.settleShows();
        // A press on the page behind, which the dialog's keys never reach.
        int pagePresses = 0;
        auto* pageControl = new TapTarget(
            new QLabel(QStringLiteral("页面")), [&pagePresses] { ++pagePresses; }, w.page);
        pageControl->show();
        pageControl->setFocus();
        tapper.passDebounce(pageControl);
        // The focus is on a control outside the dialog, so the key falls to the dialog's confirm
        // and not to the focused control.
        QTest::keyClick(pageControl, key);
        w.settleShows();
        EXPECT_EQ(answers, (OverlayFrameAnswers{1, 0, 0})) << "the confirm, as before";
        EXPECT_EQ(pagePresses, 0);

        QWidget* cancel = dialog->cancelButton();
        // The limit of ten ends the loop when Tab never reaches the button; the assertion after it
        // then reports the failure.
        for (int step = 0; step < 10 && QApplication::focusWidget() != cancel; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), cancel);
        EXPECT_EQ(ring.ringed(), cancel);
        if (key == Qt::Key_Return) {
            saveControlGrab(w.window, QStringLiteral("dialog_cancel_focus_ring"));
        }
        tapper.passDebounce(cancel);
        QTest::keyClick(cancel, key);
        w.settleShows();
        // The confirm is still at 1 from the first half, so this press went to the focused cancel
        // alone. The dialog had stayed open after its confirm ran, and so serves both halves.
        EXPECT_EQ(answers, (OverlayFrameAnswers{1, 1, 0}));
        w.dismissAll();
    }
}

// A destructive dialog must not be confirmed by a key pressed out of habit. Return, Space and
// keypad Enter do nothing until the focus has been moved to the button.
TEST_F(DialogOverlayEnterFrames, ADestructiveConfirmIsPressedOnlyOnceTabHasReachedIt) {
    enum class Frame { desktopBar, card };
    ControlsTapper tapper;
    for (const Frame kind : {Frame::desktopBar, Frame::card}) {
        SCOPED_TRACE(kind == Frame::card ? "card" : "desktop");
        OverlayWindow w;
        w.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        OverlayFrameAnswers answers;
        QWidget* frame = nullptr;
        // The two builders are different types, so each branch fetches its own button and the rest
        // of the test handles both alike.
        QWidget* confirm = nullptr;
        if (kind == Frame::desktopBar) {
            BaseDialogDesktopOptions desktop;
            desktop.showBottomAction = true;
            desktop.destructive = true;
            desktop.onConfirm = [&answers] { ++answers.confirm; };
            desktop.onCancel = [&answers] { ++answers.cancel; };
            auto* builder = new BaseDialogDesktopBuilder(overlayTestContent(), desktop);
            frame = builder;
            confirm = builder->confirmButton();
        } else {
            BaseDialogOptions card;
            card.destructive = true;
            card.onConfirm = [&answers] { ++answers.confirm; };
            card.onCancel = [&answers] { ++answers.cancel; };
            auto* builder = new BaseDialogBuilder(overlayTestContent(),
                                                  DialogActionType::bottomDualAction, 300, card);
            frame = builder;
            confirm = builder->confirmButton();
        }
        w.overlay->show(frame, {});
        w.settleShows();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
            tapper.passDebounce(w.page);
            QTest::keyClick(w.page, key);
            w.settleShows();
        }
        EXPECT_EQ(answers, (OverlayFrameAnswers{0, 0, 0}));
        // The keys must not close the dialog either; zero counters alone would not show that.
        EXPECT_TRUE(w.overlay->hasOpenDialog());

        for (int step = 0; step < 10 && QApplication::focusWidget() != confirm; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), confirm);
        tapper.passDebounce(confirm);
        // Same key as before, but now the button has the focus, and the confirm runs once.
        QTest::keyClick(confirm, Qt::Key_Return);
        w.settleShows();
        EXPECT_EQ(answers, (OverlayFrameAnswers{1, 0, 0}));
        w.dismissAll();
    }
}

TEST(DialogOverlayTab, TabAndShiftTabGoRoundTheNewestDialogAndNeverToThePageBehind) {
    OverlayWindow w;
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    auto* pageButton = new QPushButton(QStringLiteral("页面"), w.page);
    pageButton->show();
    // An older dialog lies between the page and the newest one; the Tab order must not visit it
    // either.
    auto* older = new QPushButton(QStringLiteral("旧"));
    w.overlay->show(older, {});
    auto* dialog = new QWidget;
    auto* row = new QHBoxLayout(dialog);
    auto* one = new QPushButton(QStringLiteral("一"));
    auto* hidden = new QPushButton(QStringLiteral("藏"));
    auto* two = new QLineEdit;
    row->addWidget(one);
    row->addWidget(hidden);
    row->addWidget(two);
    // A widget hidden explicitly stays hidden when its parent is shown, so it has no place in the
    // Tab order although it sits between the other two.
    hidden->hide();
    w.overlay->show(dialog, {});
    w.settleShows();
    // Starts behind the dialogs, so the first Tab has to bring the focus into the newest one.
    pageButton->setFocus();

    // Walks one, two, then round the end to one; backwards round the start to two, and again to
    // one. Qt reports Shift+Tab as Key_Backtab with the Shift modifier.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* expected;
    } steps[] = {
        {Qt::Key_Tab, Qt::NoModifier, one},        {Qt::Key_Tab, Qt::NoModifier, two},
        {Qt::Key_Tab, Qt::NoModifier, one},        {Qt::Key_Backtab, Qt::ShiftModifier, two},
        {Qt::Key_Backtab, Qt::ShiftModifier, one},
    };
    for (const auto& step : steps) {
        // Sent to whatever holds the focus, as a real keyboard would, so each step builds on the
        // one before.
        QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), step.expected);
    }
    w.dismissAll();
}

// Space presses a dialog's main action only when no text field takes it. Without a dialog it is
// never a shortcut for the form's button, unlike Enter.
TEST(DialogOverlayEnter, SpaceTypesABlankInADialogsTextFieldAndLeavesAFormAlone) {
    OverlayWindow w;
    EnterForm page(w.page);
    page.body->show();
    page.line->setFocus();
    QTest::keyClick(page.line, Qt::Key_Space);
    EXPECT_EQ(page.presses, 0) << "no dialog: Space is the form's own";
    EXPECT_EQ(page.line->text(), QStringLiteral(" "));

    EnterForm dialog;
    w.overlay->show(dialog.body, {});
    w.settle();
    dialog.line->setFocus();
    QTest::keyClick(dialog.line, Qt::Key_Space);
    EXPECT_EQ(dialog.presses, 0);
    EXPECT_EQ(dialog.line->text(), QStringLiteral(" "));
    // Comes from outside the dialog's text field, so Space now presses the dialog's button, while
    // the form behind it stays at zero.
    QTest::keyClick(w.page, Qt::Key_Space);
    EXPECT_EQ(dialog.presses, 1);
    EXPECT_EQ(page.presses, 0);
}

TEST(ShowDialogKX, PassesTheAnimationAndAlignmentItWasGiven) {
    struct Case {
        std::optional<bool> useAnimation;
        Qt::Alignment alignment;
        DialogAnimation animation;
        Qt::Alignment shownAlignment;
    };
    // An unset useAnimation behaves like true and fades, while false selects the scale animation.
    // An empty alignment is shown centred.
    const Case cases[] = {
        {std::nullopt, Qt::AlignCenter, DialogAnimation::fade, Qt::AlignCenter},
        {true, Qt::AlignBottom, DialogAnimation::fade, Qt::AlignBottom},
        {false, {}, DialogAnimation::scale, Qt::AlignCenter},
    };
    // One window serves all cases and the dialogs pile up, so each case looks at back(), the
    // newest.
    OverlayWindow w;
    for (const Case& c : cases) {
        DialogOptions options;
        options.useAnimation = c.useAnimation;
        options.alignment = c.alignment;
        showDialogKX(overlayTestContent(), options);
        ASSERT_FALSE(w.overlay->dialogs().isEmpty());
        EXPECT_EQ(w.overlay->dialogs().back().animation, c.animation);
        EXPECT_EQ(w.overlay->dialogs().back().alignment, c.shownAlignment);
        EXPECT_FALSE(w.overlay->dialogs().back().clickMaskDismiss);
    }
    // Without a tag it closes only the newest dialog, leaving 3 - 1 = 2.
    dismissDialog();
    w.settle();
    EXPECT_EQ(w.overlay->dialogs().size(), 2);
}

TEST(ShowDialogKX, BeforeTheOverlayExistsItRetriesOnTheNextFramesInOrder) {
    DialogOptions first;
    first.tag = "first";
    showDialogKX(overlayTestContent(), first);
    DialogOptions second;
    second.tag = "second";
    showDialogKX(overlayTestContent(), second);

    // Created only after both calls, so neither show could find an overlay at its first try.
    OverlayWindow w;
    // Waiting runs the event loop, which the retries need. Both shows have to arrive, and the tags
    // then prove that their order was kept.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.overlay->dialogs().size() == 2; }));
    EXPECT_EQ(w.openTags(), QStringList({"first", "second"}));
}

TEST(DialogOverlayWindows, ShowsAndToastsGoToTheActiveWindowElseToTheOverlayAttachedLast) {
    OverlayWindow first;
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto second = std::make_unique<OverlayWindow>();
    // Another test may have left a window active; the rule for the overlay attached last applies
    // only when none is.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    DialogOptions toLast;
    toLast.tag = "to the last attached";
    showDialogKX(overlayTestContent(), toLast);
    toastUtils().show(QStringLiteral("消息"));
    EXPECT_EQ(second->openTags(), QStringList({"to the last attached"}));
    EXPECT_TRUE(second->overlay->isToastShown());
    EXPECT_TRUE(first.openTags().isEmpty());
    EXPECT_FALSE(first.overlay->isToastShown());

    // From here the active window wins, although the other overlay was attached later.
    QApplication::setActiveWindow(&first.window);
    DialogOptions toActive;
    toActive.tag = "to the active window";
    showDialogKX(overlayTestContent(), toActive);
    toastUtils().show(QStringLiteral("另一条消息"));
    // The old toast is in the second window, so that is the one given time to finish closing.
    second->settle();
    EXPECT_EQ(first.openTags(), QStringList({"to the active window"}));
    EXPECT_TRUE(first.overlay->isToastShown());
    EXPECT_FALSE(second->overlay->isToastShown()) << "a new toast takes the old one away";

    // The overlay attached last is gone, and with no active window the show must go to the
    // remaining one.
    second.reset();
    QApplication::setActiveWindow(nullptr);
    DialogOptions left;
    left.tag = "to the one left";
    showDialogKX(overlayTestContent(), left);
    EXPECT_EQ(first.openTags(), QStringList({"to the active window", "to the one left"}));
}

TEST(ShowDialogKX, WithoutAnyOverlayTheShowIsDroppedAfterTheLastTry) {
    // The caller keeps no ownership of the content: when the show is given up, the widget is
    // deleted and this pointer turns null.
    QPointer<QWidget> content = overlayTestContent();
    showDialogKX(content);
    EXPECT_TRUE(QTest::qWaitFor([&] { return content.isNull(); }, 2000));
}

namespace {

// A window whose root navigator starts on "/home", with an overlay.
class RoutedOverlayWindow : public OverlayWindow {
public:
    RoutedOverlayWindow() {
        navigator = RootNavigation::build(testNavigation(), "/home", routeTestTables(), &window);
        navigator->setGeometry(window.rect());
        navigator->show();
    }
    // A derived destructor runs before the base members are destroyed, so the navigator goes while
    // the window and its overlay still exist.
    ~RoutedOverlayWindow() { delete navigator; }

    // Looks at the first dialog only. value() returns a default entry for an empty list where
    // indexing would be invalid.
    bool dialogVisible() const { return overlay->dialogs().value(0).visible; }

    Navigator* navigator = nullptr;
};

}  // namespace

// Pushing a page hides the dialog without closing it, and popping brings it back. It closes for
// good only when the page it belongs to leaves the navigator.
TEST(DialogOverlayRoutes, ADialogFollowsThePageThatWasOnTopWhenItOpened) {
    RoutedOverlayWindow w;
    int dismissed = 0;
    OverlayShowOptions options;
    options.tag = "home_dialog";
    options.onDismiss = [&] { ++dismissed; };
    QFuture<void> closed = w.overlay->show(overlayTestContent(), options);
    w.settle();
    ASSERT_TRUE(w.dialogVisible());

    w.navigator->pushNamed("/detail");
    EXPECT_FALSE(w.dialogVisible());
    EXPECT_FALSE(w.overlay->hasVisibleDialog());
    // Hidden dialogs are not the newest visible one for an untagged close or the back.
    EXPECT_FALSE(w.overlay->back());

    w.navigator->pop();
    EXPECT_TRUE(w.dialogVisible());

    PopupRouteOptions popupOptions;
    // Without a transition the sheet is in place at once, so the checks need no waiting.
    popupOptions.transition = PopupTransition::none;
    w.navigator->push(
        std::make_unique<PopupRoute>(RouteSettings{"sheet", {}}, new QWidget, popupOptions));
    // A popup does not cover the page as a whole, so the dialog stays visible, unlike under a
    // pushed page.
    EXPECT_TRUE(w.dialogVisible());
    w.navigator->pop();

    // The predicate accepts no route, so every route below the new page is removed, among them the
    // one the dialog belongs to.
    w.navigator->pushNamedAndRemoveUntil("/detail", {}, [](const Route&) { return false; });
    // Checked without settling: a dialog that loses its page is removed at once and skips the
    // closing animation. Its future still finishes and onDismiss still runs, once.
    EXPECT_TRUE(w.overlay->dialogs().isEmpty());
    EXPECT_TRUE(closed.isFinished());
    EXPECT_EQ(dismissed, 1);
    releaseClosedRoutes();
}

// A dialog here depends on two navigators, the tab's and the root's. A page pushed on either one
// hides it, and popping that page shows it again.
TEST(DialogOverlayRoutes, InsideTheMainWindowADialogFollowsTheCurrentTabsPage) {
    RoutedOverlayWindow w;
    DeviceCheckRecorder deviceChecks;
    NavigatorKey tabKey;
    NavigatorWrapperConfig config;
    config.tabIndex = 1;
    config.tabKey = "/exam";
    config.tabNavigatorKey = &tabKey;
    auto* tab =
        new NavigatorWrapper(config, routeTestTables(), w.navigator->currentRoute()->page());
    tab->setGeometry(w.window.rect());
    tab->show();
    // Gives the overlay the tab's navigator key, through which it can find the page on top of the
    // tab.
    FakeMainTabHost host({&tabKey});

    w.overlay->show(overlayTestContent(), {});
    w.settle();
    ASSERT_TRUE(w.dialogVisible());

    tab->navigator()->pushNamed("/exam/detail");
    EXPECT_FALSE(w.dialogVisible()) << "a page pushed on the tab covers it";
    tab->navigator()->pop();
    EXPECT_TRUE(w.dialogVisible());

    w.navigator->pushNamed("/detail");
    EXPECT_FALSE(w.dialogVisible()) << "a page pushed on the root covers the whole window";
    w.navigator->pop();
    EXPECT_TRUE(w.dialogVisible());
    releaseClosedRoutes();
    // The window is declared first and thus destroyed last. Left to it, the tab would still be
    // alive when its key, a local declared later, is destroyed.
    delete tab;  // before its key goes
}

TEST(DialogOverlayRoutes, EscClosesASheetThatATapBesideItWouldClose) {
    RoutedOverlayWindow w;
    // The true case closes its sheet, so the false case again starts from the home route alone.
    // Its own sheet stays open and is popped after the loop.
    for (const bool dismissible : {true, false}) {
        SCOPED_TRACE(dismissible);
        PopupRouteOptions popupOptions;
        popupOptions.transition = PopupTransition::none;
        popupOptions.barrierDismissible = dismissible;
        w.navigator->push(
            std::make_unique<PopupRoute>(RouteSettings{"sheet", {}}, new QWidget, popupOptions));
        // Makes sure that the sheet was there before the key; otherwise the count of 1 below would
        // prove nothing.
        ASSERT_EQ(w.navigator->routes().size(), 2);
        QTest::keyClick(&w.window, Qt::Key_Escape);
        EXPECT_EQ(w.navigator->routes().size(), dismissible ? 1 : 2);
    }
    w.navigator->pop();
    releaseClosedRoutes();
}

// Two starts give one indicator, and a single dismiss hides it, so the loading is a state and not
// a count of running requests.
TEST(DialogOverlayLoading, TheHttpStackShowsOneIndicatorAndHidesIt) {
    InstalledOverlayPresenter presenter;
    OverlayWindow w;
    // Makes this window the one that loading started by the HTTP layer goes to.
    QApplication::setActiveWindow(&w.window);
    API::initLoading();
    API::initLoading();
    EXPECT_TRUE(w.overlay->isLoadingShown());
    EXPECT_EQ(w.overlay->findChildren<LoadingIndicatorView*>().size(), 1);
    API::dismissLoading();
    EXPECT_FALSE(w.overlay->isLoadingShown());
}
