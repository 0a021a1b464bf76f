/*
 * Checks the quit, continue, pause and intro dialogs of the training pages: what closes each one,
 * which action runs, and whether it runs after the dialog has gone. Each test opens a dialog in an
 * OverlayWindow, taps a control, lets the closing settle, and then reads the recorded actions and
 * the overlay's list of dialogs. Actions note the dialog's state at the moment they run, because
 * the order of closing and acting can't be seen afterwards.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "config/size_config.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/text_view.h"
#include "motion_wait.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/text_view_fixture.h"
#include "widget/dialog/train/train_dialogs.h"

namespace {

// The dialogs on a 1000 x 768 window.
class TrainDialogsTest : public TextViewTest {
protected:
    // The metrics are set after the base SetUp, so they hold even if the base sets its own.
    // SizeConfig is a shared instance, so the source has to be replaced again in TearDown.
    void SetUp() override {
        TextViewTest::SetUp();
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(1000, 768), 1.0};
        });
    }
    void TearDown() override {
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
    }
};

// Gives null when no dialog is open or when the newest one has another frame type, so callers can
// check the type and the presence together.
template <class Frame>
Frame* newestFrame(const OverlayWindow& w) {
    return w.overlay->dialogs().isEmpty()
               ? nullptr
               : qobject_cast<Frame*>(w.overlay->dialogs().back().content);
}

// Whether the newest dialog is closing or gone when an action runs.
bool dialogGone(const OverlayWindow& w) {
    // A dialog stays in the list while it is closing, so an empty list alone would report too
    // late.
    return w.overlay->dialogs().isEmpty() || w.overlay->dialogs().back().closing;
}

TEST_F(TrainDialogsTest, DesktopQuitClosesFirstAndOnlyTheQuitActs) {
    OverlayWindow w;
    ControlsTapper tapper;
    QStringList events;
    const auto open = [&] {
        showConfirmQuitTrainDesktopDialog([&] {
            events.append(dialogGone(w) ? QStringLiteral("quit after close")
                                        : QStringLiteral("quit while open"));
        });
        return newestFrame<BaseDialogDesktopBuilder>(w);
    };
    struct Case {
        const char* name;
        QWidget* (BaseDialogDesktopBuilder::*control)() const;
        QStringList events;
    };
    // Cancel is the button that quits here, while confirm means to go on training. Confirm and the
    // close control must leave the events empty.
    const Case cases[] = {
        {"exit", &BaseDialogDesktopBuilder::cancelButton, {"quit after close"}},
        {"continue", &BaseDialogDesktopBuilder::confirmButton, {}},
        {"close control", &BaseDialogDesktopBuilder::closeButton, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        BaseDialogDesktopBuilder* frame = open();
        ASSERT_NE(frame, nullptr);
        // Exactly one tag also shows that the dialog of the previous case is gone.
        EXPECT_EQ(w.openTags(), QStringList{"quit_train_dialog"});
        if (std::string(c.name) == "exit") {
            ASSERT_TRUE(saveControlGrab(*frame, QStringLiteral("train_quit_desktop_dialog")));
        }
        tapper.tap((frame->*c.control)());
        // Nothing may run during the tap itself; the action waits until the dialog is closing.
        EXPECT_TRUE(events.isEmpty());
        EXPECT_TRUE(waitForStillApp());
        w.settle();
        EXPECT_EQ(events, c.events);
        EXPECT_TRUE(w.overlay->dialogs().isEmpty());
    }
}

TEST_F(TrainDialogsTest, MobileDialogsRunTheirActionsAfterClosing) {
    OverlayWindow w;
    ControlsTapper tapper;
    QStringList events;
    // A clean name in the list means that the dialog was closing or gone when the action ran;
    // otherwise the name gets the suffix while open.
    const auto record = [&](const char* name) {
        return [&events, &w, name] {
            events.append(QString::fromLatin1(name) + (dialogGone(w) ? "" : " while open"));
        };
    };
    showConfirmQuitTrainDialog(QStringLiteral("退出"), record("quit"),
                               QStringLiteral("确定退出基础训练吗?"));
    w.settle();
    BaseDialogBuilder* quit = newestFrame<BaseDialogBuilder>(w);
    ASSERT_NE(quit, nullptr);
    ASSERT_TRUE(saveControlGrab(*quit, QStringLiteral("train_quit_mobile_dialog")));
    tapper.tap(quit->confirmButton());
    EXPECT_TRUE(waitForStillApp());
    w.settle();
    // Confirm means to stay, and no action was passed for it, so the dialog closes without
    // recording anything.
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(w.overlay->dialogs().isEmpty());

    showContinueNewTrainSelectDialog(record("continue"), record("new"));
    w.settle();
    // In this dialog confirm starts a new training, the second of the two actions.
    tapper.tap(newestFrame<BaseDialogBuilder>(w)->confirmButton());
    EXPECT_TRUE(waitForStillApp());
    w.settle();
    // An action for staying is passed this time, but cancel is tapped, so quit must run and resume
    // must not.
    showConfirmQuitTrainDialog(QStringLiteral("稍后继续"), record("quit"),
                               QStringLiteral("确定退出强化训练吗?"), record("resume"));
    w.settle();
    tapper.tap(newestFrame<BaseDialogBuilder>(w)->cancelButton());
    EXPECT_TRUE(waitForStillApp());
    w.settle();
    // The order follows the taps, and the missing suffix shows that both actions ran after
    // closing.
    EXPECT_EQ(events, (QStringList{"new", "quit"}));
    EXPECT_TRUE(w.overlay->dialogs().isEmpty());
}

TEST_F(TrainDialogsTest, ThePauseOverlayClosesOnlyThroughItsTile) {
    OverlayWindow w;
    ControlsTapper tapper;
    int resumed = 0;
    showIntensiveTrainPauseDialog([&resumed] { ++resumed; });
    w.settle();
    ASSERT_EQ(w.overlay->dialogs().size(), 1);
    // The overlay reports the back request as handled although the dialog stays open, so it does
    // not pass on to the page beneath.
    EXPECT_TRUE(w.overlay->back());
    // A click near the corner of the window, away from the tile, must not dismiss the dialog
    // either.
    QTest::mouseClick(&w.window, Qt::LeftButton, {}, QPoint(5, 5));
    w.settle();
    ASSERT_EQ(w.overlay->dialogs().size(), 1);
    EXPECT_FALSE(w.overlay->dialogs().front().closing);

    tapper.tap(w.overlay->dialogs().front().content);
    w.settle();
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(w.overlay->dialogs().isEmpty());
}

TEST_F(TrainDialogsTest, TheIntroLiftsTheTileAndLeavesClosingToTheCaller) {
    OverlayWindow w(QSize(800, 600));
    ControlsTapper tapper;
    for (const bool pinyinEnabled : {true, false}) {
        SCOPED_TRACE(pinyinEnabled);
        int known = 0;
        // The anchor is in global coordinates, as the place of the tile to be lifted, and the card
        // must cover it exactly.
        const QRect anchor(w.window.mapToGlobal(QPoint(200, 150)), QSize(120, 90));
        DyeWordPin pin =
            DyeWordPin::fromWordAndPinyin(QStringLiteral("行"), QStringLiteral("xíng"));
        showBasicTrainIntroDialog(
            pin, [&] { ++known; }, pinyinEnabled, anchor);
        w.settle();
        ASSERT_EQ(w.openTags(), QStringList{"basicTrainIntro"});
        QWidget* layer = w.overlay->dialogs().front().content;
        QWidget* card = layer->findChild<QWidget*>(QStringLiteral("basicTrainIntroCard"));
        ASSERT_NE(card, nullptr);
        // The card's own position is relative to its parent, so it is mapped to global coordinates
        // before the comparison.
        EXPECT_EQ(QRect(card->mapToGlobal(QPoint(0, 0)), card->size()), anchor);
        // The tag exists only with pinyin enabled; without it the widget is not created, rather
        // than hidden.
        EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("polyphoneTag")) != nullptr,
                  pinyinEnabled);
        if (pinyinEnabled) {
            ASSERT_TRUE(saveControlGrab(*layer, QStringLiteral("train_intro_dialog")));
        }
        // The point (5, 5) is outside the card, which starts at (200, 150), and clicking there
        // leaves the dialog open.
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, 5));
        w.settle();
        EXPECT_EQ(w.overlay->dialogs().size(), 1);
        tapper.tap(layer->findChild<QWidget*>(QStringLiteral("introKnown")));
        EXPECT_EQ(known, 1);
        // The button only calls back. Closing is up to the caller, which does it by tag below;
        // otherwise the next pass would find two dialogs.
        EXPECT_EQ(w.overlay->dialogs().size(), 1);
        dismissDialog(QStringLiteral("basicTrainIntro"));
        w.settle();
    }
}

TEST_F(TrainDialogsTest, TheIntroRunsAWordsSyllablesTogether) {
    OverlayWindow w(QSize(800, 600));
    const QRect anchor(w.window.mapToGlobal(QPoint(200, 150)), QSize(120, 90));
    // The two syllables are given with a comma between them, and the card must show them joined,
    // without it.
    showBasicTrainIntroDialog(
        DyeWordPin::fromWordAndPinyin(QStringLiteral("朋友"), QStringLiteral("péng,you")), [] {},
        true, anchor);
    w.settle();
    QWidget* card = w.overlay->dialogs().front().content->findChild<QWidget*>(
        QStringLiteral("basicTrainIntroCard"));
    ASSERT_NE(card, nullptr);
    QStringList shown;
    // The test looks through all text views of the card, so it does not depend on which one holds
    // the pinyin; a failure prints every text found.
    for (const TextView* view : card->findChildren<TextView*>()) {
        shown.append(view->displayedText());
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("péngyou"))) << shown.join(u'|').toStdString();
    dismissDialog(QStringLiteral("basicTrainIntro"));
    w.settle();
}

}  // namespace
