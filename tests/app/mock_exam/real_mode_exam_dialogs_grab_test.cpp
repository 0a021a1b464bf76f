/*
 * Shows the exam room's tip dialogs through the room's own showTip on a desktop overlay, once for
 * each button choice under test. A pass goes from the tip's data to the dialog card, grabs its
 * picture, checks that its labels are not cut short, then taps one button. It ends by checking
 * that the matching action ran once and that the overlay is empty again.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/widgets/text_view.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_room.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"

namespace {

using RealModeExamDialogsGrabTest = DesktopDialogTest;

TEST_F(RealModeExamDialogsGrabTest, EachButtonClosesTheTipAndRunsItsAction) {
    RealModeExamTip single;
    single.icon = QStringLiteral("assets/image/simulate/realtest_ic_warning (1).png");
    single.message = QStringLiteral("试音结束，点击“确定”按钮继续考试！");
    single.positiveLabel = QStringLiteral("确定");
    // Copying keeps the warning icon, so only the texts and the action type change. The too-short
    // tip is copied from this one in turn and so keeps the two-button action type.
    RealModeExamTip dual = single;
    dual.message = QStringLiteral(" 确定现在退出考试吗？\n若继续考试将重考本题");
    dual.positiveLabel = QStringLiteral("继续考试");
    dual.negativeLabel = QStringLiteral("退出考试");
    dual.actionType = DialogActionType::realModeExamTipDualAction;
    // The submit label is padded with tabs; they show as blanks, the word in full.
    RealModeExamTip tooShort = dual;
    tooShort.message = QStringLiteral(" 命题说话有效时长过短\n实际考试中需说满3分钟");
    tooShort.positiveLabel = QStringLiteral("\t\t\t\t提交\t\t\t\t");
    tooShort.negativeLabel = QStringLiteral("继续考试");
    const struct {
        RealModeExamTip tip;
        bool confirm;
        QString grab;
    } cases[] = {
        {single, true, "real_mode_exam_single_tip"},
        {dual, true, "real_mode_exam_exit_tip_continue"},
        {dual, false, "real_mode_exam_exit_tip_leave"},
        {tooShort, true, "real_mode_exam_topic_too_short_tip"},
    };
    // One tapper for all cases: the two-button tip's buttons share the click guard.
    ControlsTapper tapper;
    for (const auto& c : cases) {
        OverlayWindow w;
        int acted = 0;
        const auto act = [&] { ++acted; };
        // Only the button about to be tapped gets a counting action and the other gets an empty
        // one, so a count of 1 also proves that the two actions were not swapped.
        desktopRealModeExamRoom(installedMockExamServices())
            ->showTip(c.tip, c.confirm ? act : std::function<void()>(),
                      c.confirm ? std::function<void()>() : act);
        w.settleShows();
        w.window.resize(1000, 768);
        ASSERT_EQ(w.overlay->dialogs().size(), 1) << c.grab.toStdString();
        auto* card = qobject_cast<BaseDialogBuilder*>(w.overlay->dialogs().first().content);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->actionType(), c.tip.actionType);
        EXPECT_TRUE(saveControlGrab(*card, c.grab));
        // A card may lack a button or its label, hence the null checks. Displayed text that
        // differs from the span's text would mean the label did not fit.
        for (QWidget* button : {card->confirmButton(), card->cancelButton()}) {
            if (const auto* label = button ? button->findChild<TextView*>() : nullptr) {
                EXPECT_EQ(label->displayedText(), label->span().text) << c.grab.toStdString();
            }
        }
        tapper.tap(c.confirm ? card->confirmButton() : card->cancelButton());
        w.settleShows();
        EXPECT_EQ(acted, 1) << c.grab.toStdString();
        EXPECT_TRUE(w.overlay->dialogs().isEmpty()) << c.grab.toStdString();
    }
}

}  // namespace
