/*
 * Opens the desktop shell's machine-test dialogs in a real window, saves a picture of each and
 * taps buttons to see that the callbacks run. The card dialogs and the scoring panel are read from
 * the window's overlay, the speech error is looked up in the widget tree by object name. Each
 * dialog test shows first, lets the show settle, then inspects. The last test needs no window: it
 * watches the exam home's provider through a listener.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "motion_wait.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_test/machine_test_dialogs.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/real_mode_exam/widget/real_mode_exam_finish_loading.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/provider_container.h"
#include "support/root_navigator_window.h"

namespace {

using Dialog = MachineTestDialog;

using MachineTestDialogsGrabTest = DesktopDialogTest;

TEST_F(MachineTestDialogsGrabTest,
       TheFourCardDialogsOpenUnderTheirTagsAndAnswerThroughTheirButtons) {
    // An empty tag leaves the tag out of the check below, while the dialog, its picture and its
    // two buttons are still tested.
    const struct {
        Dialog dialog;
        QString tag;
        QString grab;
    } cases[] = {
        {Dialog::leaveTest, "", "machine_test_leave_dialog"},
        {Dialog::incompleteReading, "show_stop_dialog", "machine_test_incomplete_reading_dialog"},
        {Dialog::topicTooShort, "show_topic_not_enough_dialog", "machine_test_topic_short_dialog"},
        {Dialog::skipTopic, "skip_topic_dialog", "machine_test_skip_topic_dialog"},
    };
    for (const auto& c : cases) {
        // A fresh window per case keeps the dialog of one case out of the next, so the overlay
        // must hold exactly one.
        OverlayWindow w;
        int negative = 0;
        int positive = 0;
        desktopMachineTestShell()->showDialog(
            c.dialog, [&] { ++negative; }, [&] { ++positive; });
        // The overlay is read after the show has settled, and the window gets a fixed size before
        // the grab so that the pictures of different runs can be compared.
        w.settleShows();
        w.window.resize(1000, 768);
        ASSERT_EQ(w.overlay->dialogs().size(), 1) << c.grab.toStdString();
        const DialogOverlay::DialogInfo info = w.overlay->dialogs().first();
        if (!c.tag.isEmpty()) {
            EXPECT_EQ(info.tag, c.tag);
        }
        auto* card = qobject_cast<BaseDialogBuilder*>(info.content);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(saveControlGrab(*card, c.grab));
        EXPECT_EQ(card->actionType(), DialogActionType::examTipDualAction);
        ControlsTapper tapper;
        // Both buttons of the one card are tapped, and a callback that ran twice or not at all
        // would leave its count off 1.
        tapper.tap(card->confirmButton());
        tapper.tap(card->cancelButton());
        EXPECT_EQ(positive, 1) << c.grab.toStdString();
        EXPECT_EQ(negative, 1) << c.grab.toStdString();
    }
}

TEST_F(MachineTestDialogsGrabTest, TheSpeechErrorIsTheDesktopSpeechErrorBox) {
    RootNavigatorWindow w;
    int retries = 0;
    desktopMachineTestShell()->showDialog(
        Dialog::speechError, [] {}, [&] { ++retries; });
    // The box may not exist on the first polls, so the lookup is repeated and a null result counts
    // as not yet shown.
    EXPECT_TRUE(QTest::qWaitFor(
        [&w] {
            const auto* shown = w.window.findChild<QWidget*>("windowsDialogBox");
            return shown && shown->isVisible();
        },
        kMotionWaitMs));
    // The picture is taken after this wait, since a grab during the opening motion would differ
    // from run to run.
    EXPECT_TRUE(waitForStillApp());
    auto* box = w.window.findChild<QWidget*>("windowsDialogBox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(saveControlGrab(*box, "machine_test_speech_error_dialog"));
}

TEST_F(MachineTestDialogsGrabTest, TheScoringPanelOpensUnderItsTagAndClosesByIt) {
    OverlayWindow w;
    desktopMachineTestShell()->showFinishLoading();
    w.settleShows();
    w.window.resize(1000, 768);
    ASSERT_EQ(w.overlay->dialogs().size(), 1);
    const DialogOverlay::DialogInfo info = w.overlay->dialogs().first();
    EXPECT_EQ(info.tag, QStringLiteral("finish_test_loading"));
    EXPECT_TRUE(qobject_cast<RealModeExamFinishLoading*>(info.content));
    EXPECT_TRUE(saveControlGrab(*info.content, "machine_test_finish_loading"));
    // The shell is given no handle to the panel; the overlay must be empty once this second change
    // has settled.
    desktopMachineTestShell()->dismissFinishLoading();
    w.settleShows();
    EXPECT_TRUE(w.overlay->dialogs().isEmpty());
}

TEST_F(MachineTestDialogsGrabTest, TheRetryAfterAFailedSubmitRunsFromItsButton) {
    OverlayWindow w;
    int retries = 0;
    desktopMachineTestShell()->showRetryToast(QStringLiteral("提交失败，请重试"),
                                              [&] { ++retries; });
    w.settleShows();
    w.window.resize(1000, 768);
    ASSERT_EQ(w.overlay->dialogs().size(), 1);
    auto* card = qobject_cast<BaseDialogBuilder*>(w.overlay->dialogs().first().content);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(saveControlGrab(*card, "machine_test_retry_submit"));
    ControlsTapper tapper;
    tapper.tap(card->confirmButton());
    EXPECT_EQ(retries, 1);
}

TEST(MachineTestDesktopShellTest, TheExamHomeLearnsOfTheEndOfATestWithoutARebuild) {
    installProviderContainer();
    MachineExamProvider& entry = globalProvider().readNotifier(machineExamProvider);
    int rebuilds = 0;
    // Counts the notifications while the flag goes to true and back to false. The state must
    // change both times and the count stay 0. The listener holds a reference to a local variable,
    // so it is removed before the test returns.
    const int64_t listener =
        entry.addListener([&](const MachineExamModel&, const MachineExamModel&) { ++rebuilds; });
    desktopMachineTestShell()->setExamHomeTestStarted(true);
    EXPECT_TRUE(entry.state().isTestStarted);
    desktopMachineTestShell()->setExamHomeTestStarted(false);
    EXPECT_FALSE(entry.state().isTestStarted);
    EXPECT_EQ(rebuilds, 0);
    entry.removeListener(listener);
}

}  // namespace
