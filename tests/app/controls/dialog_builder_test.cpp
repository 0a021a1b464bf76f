/*
 * Builds the desktop frame and the card frame around a plain body widget and checks their sizes,
 * buttons, look and closing. Layout tests use a frame on its own or just the metrics computed for
 * it; the overlay tests put a frame on a test overlay, tap its controls and ask whether a dialog
 * is still open. Both rest on one fixture, which sets the window metrics on the shared SizeConfig
 * and holds the clock given to the tap guard. That clock stands still until a test advances it, so
 * two taps in a row happen at the same instant.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "config/size_config.h"
#include "lib_base/click/click_debounce.h"
#include "lib_base/click/touch_ripple.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/dialog_builder/desktop_device_conflict_dialog.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "support/dialog_overlay_fixture.h"
#include "support/utils_fixed_clock.h"

namespace {

using std::chrono::milliseconds;

// Finds the first TouchRipple with a TextView anywhere below it whose text equals the label
// exactly. Gives null when there is no match, which tap() then reports as a failure.
QWidget* dialogBuilderTapAreaLabelled(QWidget* root, const QString& label) {
    for (auto* area : root->findChildren<TouchRipple*>()) {
        for (auto* text : area->findChildren<TextView*>()) {
            if (text->span().text == label) {
                return area;
            }
        }
    }
    return nullptr;
}

// The body has a fixed size, so the expected card heights can be worked out from it. It has no
// parent and is not deleted here; the tests hand it straight to a frame.
QWidget* dialogBuilderBody(int height) {
    auto* body = new QWidget;
    body->setFixedSize(200, height);
    return body;
}

// A 1000 x 768 window (no fold phone) and a guard clock the test moves.
class DialogBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(1000, 768), 1.0};
        });
        // Being static, base keeps its value between tests and grows by an hour each time: the
        // first test of a run starts at 09:00, the next at 10:00. Guard time therefore never goes
        // back, and a tap from one test cannot fall close to a tap in another.
        static auto base = FixedClock::at(QDateTime(QDate(2101, 1, 1), QTime(8, 0)));
        base += std::chrono::hours(1);
        clock_.set(base);
    }
    // SizeConfig is shared by the whole process, so the 1000 x 768 source has to be replaced here
    // or later tests would still measure against it.
    void TearDown() override {
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
    }
    void advance(milliseconds by) { clock_.set(clock_.now() + by); }
    // A tap measured on the guard clock.
    void tap(QWidget* control) {
        // A failed ASSERT leaves tap() but not the test that called it, so the caller goes on with
        // its next line after a null control.
        ASSERT_NE(control, nullptr);
        // The clock must be set before the click; otherwise the guard would not measure this tap
        // on the test's clock and the steps made with advance() would have no effect on it.
        ClickDebounce::of(control).setClock(&clock_);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }

    // Guards receive the address of this clock. As a member of the base class it is destroyed
    // after the overlay window of the derived fixture, so controls on that window do not outlive
    // it.
    FixedClock clock_;
};

TEST_F(DialogBuilderTest, DesktopMetricsFollowTheOptions) {
    struct MetricsCase {
        const char* name;
        BaseDialogDesktopOptions options;
        qreal width;
        qreal side;
        qreal bottom;
        std::optional<qreal> maxHeight;
    };
    // Each variant changes one thing from the defaults: the action bar raises the bottom padding
    // from 27.6 to 90, a constrained height caps the card at 0.8 of the window (768 * 0.8 =
    // 614.4), and given sizes replace the computed ones.
    BaseDialogDesktopOptions withBar;
    withBar.showBottomAction = true;
    BaseDialogDesktopOptions constrained;
    constrained.constrainsHeight = true;
    BaseDialogDesktopOptions given;
    given.width = 500;
    given.horPadding = 10;
    given.bottomPadding = 5;
    const MetricsCase cases[] = {
        {"defaults", {}, 384, 20.4, 27.6, std::nullopt},
        {"action bar", withBar, 384, 20.4, 90, std::nullopt},
        {"constrained", constrained, 384, 20.4, 27.6, 614.4},
        {"given sizes", given, 500, 10, 5, std::nullopt},
    };
    for (const MetricsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DesktopDialogMetrics metrics = DesktopDialogMetrics::of(c.options, 768);
        EXPECT_DOUBLE_EQ(metrics.cardWidth, c.width);
        EXPECT_DOUBLE_EQ(metrics.contentMargins.left(), c.side);
        EXPECT_DOUBLE_EQ(metrics.contentMargins.right(), c.side);
        EXPECT_DOUBLE_EQ(metrics.contentMargins.top(), 50);
        EXPECT_DOUBLE_EQ(metrics.contentMargins.bottom(), c.bottom);
        // Stops the test when one side has a cap and the other has none, so the dereference below
        // never meets an empty optional.
        ASSERT_EQ(metrics.maxCardHeight.has_value(), c.maxHeight.has_value());
        if (c.maxHeight) {
            EXPECT_DOUBLE_EQ(*metrics.maxCardHeight, *c.maxHeight);
        }
    }
}

TEST_F(DialogBuilderTest, DesktopCardPlacesContentBelowTheTopPaddingWithoutATitle) {
    BaseDialogDesktopBuilder frame(dialogBuilderBody(100));
    frame.show();
    EXPECT_EQ(frame.titleView(), nullptr);
    EXPECT_EQ(frame.actionBar(), nullptr);
    EXPECT_EQ(frame.card()->width(), 384);
    // Body, top padding and bottom padding add up to 177.6, which rounds to 178.
    EXPECT_EQ(frame.card()->height(), qRound(100 + 50 + 27.6));
    // The side padding of 20.4 on a 384 card leaves 384 - 40.8 = 343.2 for the content, so the
    // whole-pixel area starts at 20 and is 343 wide.
    EXPECT_EQ(frame.scrollArea()->geometry(), QRect(20, 50, 343, 100));
    EXPECT_EQ(frame.closeButton()->geometry(), QRect(384 - 44, 0, 44, 44));
}

TEST_F(DialogBuilderTest, DesktopCardIsCappedAndScrollsOnAConstrainedHeight) {
    BaseDialogDesktopOptions options;
    options.constrainsHeight = true;
    // A 2000 body would need a card of 2077.6, far above the cap of 614.4, so the rest has to be
    // reached by scrolling.
    BaseDialogDesktopBuilder frame(dialogBuilderBody(2000), options);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_EQ(frame.card()->height(), 614);
    EXPECT_GT(frame.scrollArea()->verticalScrollBar()->maximum(), 0);
}

TEST_F(DialogBuilderTest, DesktopBottomInsetLeavesTwoThirdsOfItBelowTheCard) {
    BaseDialogDesktopBuilder frame(dialogBuilderBody(100));
    frame.setBottomInset(300);
    frame.adjustSize();
    // Two thirds of 300 is 200. The frame grows by that space below the card, while the card keeps
    // its own height.
    EXPECT_DOUBLE_EQ(frame.bottomSpace(), 200);
    EXPECT_EQ(frame.height(), frame.card()->height() + 200);
}

// A desktop frame shown on a test overlay.
class DesktopDialogOnOverlayTest : public DialogBuilderTest {
protected:
    // Forces the action bar on whatever the caller passed, because the tests tap the confirm and
    // cancel buttons that sit in it. The caller's other options are kept.
    BaseDialogDesktopBuilder* open(BaseDialogDesktopOptions options) {
        options.showBottomAction = true;
        auto* frame = new BaseDialogDesktopBuilder(dialogBuilderBody(60), std::move(options));
        OverlayShowOptions show;
        show.tag = QStringLiteral("desktop_test");
        window.overlay->show(frame, show);
        window.settle();
        return frame;
    }
    // Settles the window before asking, so a tap made just before has had its effect on the
    // overlay when the answer is read.
    bool isOpen() {
        window.settle();
        return window.overlay->hasOpenDialog();
    }

    // The size matches the metrics set in SetUp, so the real window and SizeConfig agree on 1000 x
    // 768.
    OverlayWindow window{QSize(1000, 768)};
};

TEST_F(DesktopDialogOnOverlayTest, ButtonsWithoutActionsCloseTheNewestDialog) {
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirm" : "cancel");
        // Each pass taps a new frame one second later on the guard clock, which keeps the tap of
        // the previous pass from counting against this one.
        advance(std::chrono::seconds(1));
        BaseDialogDesktopBuilder* frame = open({});
        ASSERT_TRUE(isOpen());
        tap(confirm ? frame->confirmButton() : frame->cancelButton());
        EXPECT_FALSE(isOpen());
    }
}

// Covers the four pairs of button and action for the card frame. Without an action a button closes
// the dialog; with one it runs the action once and leaves closing to others.
TEST_F(DesktopDialogOnOverlayTest, CardButtonsWithoutActionsCloseAndWithActionsRunThem) {
    for (bool withActions : {false, true}) {
        for (bool confirm : {true, false}) {
            SCOPED_TRACE(QStringLiteral("actions %1, confirm %2")
                             .arg(withActions)
                             .arg(confirm)
                             .toStdString());
            advance(std::chrono::seconds(1));
            int runs = 0;
            BaseDialogOptions options;
            if (withActions) {
                options.onConfirm = [&runs] { ++runs; };
                options.onCancel = [&runs] { ++runs; };
            }
            auto* frame = new BaseDialogBuilder(dialogBuilderBody(50),
                                                DialogActionType::horizontalAction, 260, options);
            window.overlay->show(frame, {});
            window.settle();
            tap(confirm ? frame->confirmButton() : frame->cancelButton());
            EXPECT_EQ(runs, withActions ? 1 : 0);
            EXPECT_EQ(isOpen(), withActions);
            // With actions the card is still open here. Dismissing it clears the overlay for the
            // next pass while runs, which the callbacks hold by reference, still exists.
            window.overlay->dismiss();
            window.settle();
        }
    }
}

TEST_F(DesktopDialogOnOverlayTest, ButtonsWithActionsRunThemAndLeaveTheDialogOpen) {
    int confirms = 0;
    int cancels = 0;
    BaseDialogDesktopOptions options;
    options.onConfirm = [&confirms] { ++confirms; };
    options.onCancel = [&cancels] { ++cancels; };
    BaseDialogDesktopBuilder* frame = open(options);
    tap(frame->confirmButton());
    // The second confirm tap falls 300 ms after the first and is dropped. The cancel tap then
    // comes 301 ms later still, 601 ms after the confirm tap that ran.
    advance(milliseconds(300));
    tap(frame->confirmButton());
    EXPECT_EQ(confirms, 1) << "two taps 300 ms apart run once";
    advance(milliseconds(301));
    tap(frame->cancelButton());
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(isOpen());
}

TEST_F(DesktopDialogOnOverlayTest, CloseButtonClosesAndRunsOnClose) {
    int closes = 0;
    BaseDialogDesktopOptions options;
    options.onClose = [&closes] { ++closes; };
    BaseDialogDesktopBuilder* frame = open(options);
    // Unlike confirm and cancel, which leave the dialog open when they have an action, the close
    // control does both: it runs onClose and closes.
    tap(frame->closeButton());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(isOpen());
}

TEST_F(DesktopDialogOnOverlayTest, ValidationDimsAndBlocksTheConfirmButton) {
    int confirms = 0;
    BaseDialogDesktopOptions options;
    options.onConfirm = [&confirms] { ++confirms; };
    options.enableValidation = true;
    options.confirmEnabled = false;
    BaseDialogDesktopBuilder* frame = open(options);
    // Reads the colour again on each call, since setConfirmEnabled() changes it while the frame is
    // open. 128 of 255 is about half opacity.
    auto fill = [frame] {
        return frame->confirmButton()->findChild<DecoratedBox*>()->decoration().color;
    };
    EXPECT_EQ(fill().alpha(), 128);
    tap(frame->confirmButton());
    EXPECT_EQ(confirms, 0);
    // The guard clock does not move between the two taps, so the tap on the blocked button must
    // not use up the guard's interval, or this second one would be dropped.
    frame->setConfirmEnabled(true);
    EXPECT_EQ(fill().rgba(), 0xFF2BC5D6u);
    tap(frame->confirmButton());
    EXPECT_EQ(confirms, 1);
}

TEST_F(DesktopDialogOnOverlayTest, ConfirmEnabledChangesNothingWithoutValidation) {
    int confirms = 0;
    BaseDialogDesktopOptions options;
    options.onConfirm = [&confirms] { ++confirms; };
    // confirmEnabled takes effect just when enableValidation is set too. Here it is not, so the
    // button keeps its full colour and runs its action.
    options.confirmEnabled = false;
    BaseDialogDesktopBuilder* frame = open(options);
    EXPECT_EQ(frame->confirmButton()->findChild<DecoratedBox*>()->decoration().color.rgba(),
              0xFF2BC5D6u);
    tap(frame->confirmButton());
    EXPECT_EQ(confirms, 1);
}

TEST_F(DesktopDialogOnOverlayTest, ConflictDialogOpensUnderItsTagAndBothControlsLeave) {
    for (bool viaClose : {false, true}) {
        SCOPED_TRACE(viaClose ? "close control" : "button");
        advance(std::chrono::seconds(1));
        int leaves = 0;
        DesktopDeviceConflictDialog conflict;
        conflict.show([&leaves] { ++leaves; });
        window.settle();
        // The list must hold this one tag and nothing else, so the second pass also proves that
        // the first dialog has gone.
        ASSERT_EQ(window.openTags(), QStringList{DesktopDeviceConflictDialog::kTag});
        auto* frame = qobject_cast<BaseDialogDesktopBuilder*>(window.overlay->dialogs()[0].content);
        ASSERT_NE(frame, nullptr);
        // 328 * 1.2 is 393.6, so the card is 394 wide instead of the default 384.
        EXPECT_EQ(frame->card()->width(), qRound(328 * 1.2));
        EXPECT_EQ(frame->actionBar(), nullptr);
        if (viaClose) {
            tap(frame->closeButton());
            EXPECT_FALSE(isOpen());
        } else {
            // The guard closes it through the presenter.
            QWidget* ok = dialogBuilderTapAreaLabelled(frame->content(), QStringLiteral("确定"));
            tap(ok);
            conflict.close();
            EXPECT_FALSE(isOpen());
        }
        // Both ways end in a single call. On the button path the tap makes it, and close()
        // afterwards must not make another.
        EXPECT_EQ(leaves, 1);
    }
}

TEST_F(DesktopDialogOnOverlayTest, NoticeIsGrabbedToPng) {
    auto* text = dialogText(QStringLiteral("确定删除这条录音吗？删除后无法恢复。"),
                            dialogTextStyle(400, 12, QColor::fromRgba(0xFF203D40)));
    BaseDialogDesktopOptions options;
    options.title = QStringLiteral("提示");
    options.showBottomAction = true;
    auto* frame = new BaseDialogDesktopBuilder(text, options);
    window.overlay->show(frame, {});
    window.settle();
    // The title text can appear some time after the frame is shown, so the grab waits for it; an
    // earlier picture could have an empty title.
    EXPECT_TRUE(
        QTest::qWaitFor([frame] { return !frame->titleView()->displayedText().isEmpty(); }));
    const QString file =
        QDir(QCoreApplication::applicationDirPath()).filePath("desktop_dialog.png");
    // Checks that the picture can be written beside the test program, not what it looks like.
    ASSERT_TRUE(window.window.grab().save(file));
}

TEST_F(DialogBuilderTest, CardMetricsFollowTheLayoutAndTheScreen) {
    struct CardCase {
        DialogActionType type;
        qreal belowContent;
    };
    const CardCase cases[] = {
        {DialogActionType::none, 0},
        {DialogActionType::verticalAction, 96},
        {DialogActionType::horizontalAction, 24},
        {DialogActionType::bottomDualAction, 24},
        {DialogActionType::realModeExamTipSingleAction, 24},
    };
    for (const CardCase& c : cases) {
        const CardDialogMetrics metrics = CardDialogMetrics::of(c.type, {});
        EXPECT_DOUBLE_EQ(metrics.contentMargins.bottom(), c.belowContent);
        EXPECT_DOUBLE_EQ(metrics.contentMargins.top(), 50);
        // The card keeps 42 free on each side of the window: 1000 - 84 = 916. This is also the
        // upper limit for a given width, so 300 is kept and 5000 becomes 916 below.
        EXPECT_DOUBLE_EQ(metrics.frameWidth, 1000 - 2 * 42);
        EXPECT_DOUBLE_EQ(metrics.bottomMargin, 48);
    }
    BaseDialogOptions narrow;
    narrow.width = 300;
    EXPECT_DOUBLE_EQ(CardDialogMetrics::of(DialogActionType::none, narrow).frameWidth, 300);
    BaseDialogOptions wide;
    wide.width = 5000;
    EXPECT_DOUBLE_EQ(CardDialogMetrics::of(DialogActionType::none, wide).frameWidth, 916);
}

TEST_F(DialogBuilderTest, CardFramePlacesTheCardTheContentAndTheOverlayImage) {
    BaseDialogOptions options;
    options.overlayChild =
        new ImageItem(QStringLiteral("assets/image/dialog/common_ic_popupclose.png"), 40, 40);
    BaseDialogBuilder frame(dialogBuilderBody(50), DialogActionType::none, 260, options);
    frame.show();
    EXPECT_EQ(frame.buttonArea(), nullptr);
    EXPECT_EQ(frame.frame()->size(), QSize(916, 260));
    // The 260 of the frame splits into 60 above the card and 200 for the card itself.
    EXPECT_EQ(frame.card()->geometry(), QRect(0, 60, 916, 200));
    // The image ends 12 before the right edge, at x = 864. It starts at 52, so its top 8 pixels
    // stand above the card, which begins at 60.
    EXPECT_EQ(frame.overlayChild()->geometry(), QRect(916 - 12 - 40, 52, 40, 40));
    const QRect content = frame.content()->geometry();
    EXPECT_GE(content.top(), 50);
    EXPECT_EQ(content.x() + content.width() / 2, 916 / 2);
    // The static_cast is unchecked: it relies on card() being a DecoratedBox, as do the checks in
    // the next test.
    ASSERT_TRUE(static_cast<DecoratedBox*>(frame.card())->decoration().gradient.has_value());
}

TEST_F(DialogBuilderTest, CardOptionsChangeTheLook) {
    BaseDialogOptions plain;
    plain.showGradientColor = false;
    // A negative button colour turns the cancel button from an outlined one into a filled one, so
    // its border width drops to 0. Without it the outline is 1 wide, as the second frame shows.
    plain.negativeButtonColor = QColor(Qt::lightGray);
    BaseDialogBuilder frame(dialogBuilderBody(50), DialogActionType::horizontalAction, 260, plain);
    EXPECT_FALSE(static_cast<DecoratedBox*>(frame.card())->decoration().gradient.has_value());
    const BoxDecoration cancel = frame.cancelButton()->findChild<DecoratedBox*>()->decoration();
    EXPECT_EQ(cancel.color, QColor(Qt::lightGray));
    EXPECT_EQ(cancel.borderWidth, 0);

    BaseDialogBuilder outlined(dialogBuilderBody(50), DialogActionType::horizontalAction, 260);
    const BoxDecoration line = outlined.cancelButton()->findChild<DecoratedBox*>()->decoration();
    EXPECT_EQ(line.borderColor.rgba(), 0xFF2BC5D6u);
    EXPECT_EQ(line.borderWidth, 1);
}

TEST_F(DialogBuilderTest, GuardedLayoutsDebounceAndPlainOnesDoNot) {
    struct TapCase {
        DialogActionType type;
        int runs;
    };
    // runs is the number of times the action fires for two taps 300 ms apart: 1 where the guard
    // drops the second tap, 2 where the layout has no such guard.
    const TapCase cases[] = {
        {DialogActionType::bottomSingleRoundAction, 1},
        {DialogActionType::bottomSingleAction, 2},
        {DialogActionType::realModeExamTipSingleAction, 1},
        {DialogActionType::horizontalAction, 2},
    };
    for (const TapCase& c : cases) {
        advance(std::chrono::seconds(1));
        int runs = 0;
        BaseDialogOptions options;
        options.onConfirm = [&runs] { ++runs; };
        // The frame is not shown; the clicks go straight to the button widget.
        BaseDialogBuilder frame(dialogBuilderBody(50), c.type, 260, options);
        tap(frame.confirmButton());
        advance(milliseconds(300));
        tap(frame.confirmButton());
        EXPECT_EQ(runs, c.runs) << static_cast<int>(c.type);
    }
}

TEST_F(DialogBuilderTest, EveryLayoutButNoneHasItsButtons) {
    const DialogActionType dual[] = {
        DialogActionType::horizontalAction, DialogActionType::verticalAction,
        DialogActionType::bottomDualAction, DialogActionType::examTipDualAction,
        DialogActionType::realModeExamTipDualAction};
    for (DialogActionType type : dual) {
        BaseDialogBuilder frame(dialogBuilderBody(50), type, 300);
        EXPECT_NE(frame.confirmButton(), nullptr);
        EXPECT_NE(frame.cancelButton(), nullptr);
    }
    // These layouts have no cancel button and return null for it, so code that handles both groups
    // has to check before using it.
    const DialogActionType single[] = {DialogActionType::bottomSingleAction,
                                       DialogActionType::bottomSingleRoundAction,
                                       DialogActionType::realModeExamTipSingleAction};
    for (DialogActionType type : single) {
        BaseDialogBuilder frame(dialogBuilderBody(50), type, 300);
        EXPECT_NE(frame.confirmButton(), nullptr);
        EXPECT_EQ(frame.cancelButton(), nullptr);
    }
}

}  // namespace
