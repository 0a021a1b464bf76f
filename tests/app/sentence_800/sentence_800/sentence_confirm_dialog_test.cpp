/*
 * Opens the confirm dialog in a window with a navigator and checks the answer it gives back, its
 * buttons and its texts. A coroutine awaits the dialog and writes the outcome into a DialogAnswer,
 * while the test finds the dialog in the window, taps one of its ways out and waits until done is
 * set. Each case has to let the closing transition end before the next one opens its dialog in the
 * same window.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QTest>

#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/text_view.h"
#include "motion_wait.h"
#include "page/sentence_800/widgets/sentence_confirm_dialog.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/root_navigator_window.h"

namespace {

// The done flag is needed because an empty value is an answer in itself: the dialog was closed
// without a choice.
struct DialogAnswer {
    bool done = false;
    std::optional<bool> value;
};

struct DialogQuestion {
    QString confirmText;
    QString content;
    QString title;
    // Left empty, it gives a dialog with the confirm button alone.
    std::optional<QString> cancelText;
    bool dangerConfirm = false;
};

// The question is taken by value, so it lives in the coroutine while the dialog is open. The
// answer is only pointed to and must outlive the task. Setting done last means that a waiter who
// sees it can read the value.
QCoro::Task<void> askInto(DialogAnswer* answer, QWidget* context, DialogQuestion question) {
    answer->value = co_await SentenceConfirmDialog::show(
        context, question.confirmText, question.content, question.title, question.cancelText,
        question.dangerConfirm);
    answer->done = true;
}

const DialogQuestion kMastered{
    QStringLiteral("确认标记"),
    QStringLiteral("标记后，系统将不再为你推荐这一句练习，请确认你已经熟练掌握。"),
    QStringLiteral("标记为已掌握"), QStringLiteral("取消"), false};
const DialogQuestion kDeleteQuestion{
    QStringLiteral("删除"), QStringLiteral("删除当前练习记录后，将无法恢复"),
    QStringLiteral("确认要删除这条练习记录吗"), QStringLiteral("取消"), true};
const DialogQuestion kBlocked{QStringLiteral("我知道了"),
                              QStringLiteral("需要完成今日全部 20 句朗读后，才可提交。"),
                              QStringLiteral("暂时无法提交"), std::nullopt, false};

// Takes the first decorated box found inside the button as its background.
QColor fillOf(_DialogButton* button) {
    return button->findChild<DecoratedBox*>()->decoration().color;
}

// Collects whole texts, so a later contains() matches a complete title or content and not a part
// of one.
QStringList textsIn(const QWidget& root) {
    QStringList texts;
    for (const TextView* text : root.findChildren<TextView*>()) {
        texts.append(text->span().text);
    }
    return texts;
}

class SentenceConfirmDialogTest : public ::testing::Test {
protected:
    // Opens the dialog and waits for its entry transition.
    SentenceConfirmDialog* open(DialogAnswer* answer, const DialogQuestion& question) {
        // The task starts at once and runs until it awaits the dialog, so the dialog can be waited
        // for on the next line. A task from an earlier case is replaced here and should have
        // finished by then.
        task_.emplace(askInto(answer, &w.window, question));
        return waitForShownChild<SentenceConfirmDialog>(w.window);
    }
    bool finished(const DialogAnswer& answer) {
        return QTest::qWaitFor([&] { return answer.done; });
    }
    // Lets transitions end and then carries out the pending deferred deletions while the window
    // and navigator still exist.
    void TearDown() override {
        EXPECT_TRUE(waitForStillApp());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    RootNavigatorWindow w;
    ControlsTapper tapper;
    // Declared after the window, so the coroutine is destroyed before the window it refers to.
    std::optional<QCoro::Task<void>> task_;
};

// Confirm gives true and cancel gives false. The close icon and a plain pop of the route both give
// no value, so a caller can tell a refusal from a dismissal.
TEST_F(SentenceConfirmDialogTest, EachWayOutGivesItsAnswer) {
    enum class Way { confirm, cancel, closeIcon, dismissal };
    const struct {
        const char* name;
        DialogQuestion question;
        Way way;
        std::optional<bool> answer;
    } cases[] = {
        {"confirm", kMastered, Way::confirm, true},
        {"cancel", kMastered, Way::cancel, false},
        {"close icon", kMastered, Way::closeIcon, std::nullopt},
        {"dismissal", kMastered, Way::dismissal, std::nullopt},
        {"one button, confirm", kBlocked, Way::confirm, true},
        {"one button, close icon", kBlocked, Way::closeIcon, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted before the dialog opens; the same count afterwards shows that one route was
        // removed and the page below was left alone.
        const int routesBefore = static_cast<int>(w.navigator->routes().size());
        DialogAnswer answer;
        SentenceConfirmDialog* dialog = open(&answer, c.question);
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(answer.done);
        switch (c.way) {
            case Way::confirm:
                tapper.tap(dialog->confirmButton()->tapArea());
                break;
            case Way::cancel:
                tapper.tap(dialog->cancelButton()->tapArea());
                break;
            case Way::closeIcon:
                tapper.tap(dialog->closeButton());
                break;
            case Way::dismissal:
                w.navigator->pop();
                break;
        }
        ASSERT_TRUE(finished(answer));
        EXPECT_EQ(answer.value, c.answer);
        // The answer may arrive while the dialog is still moving out, so the routes are counted
        // once the app is still.
        EXPECT_TRUE(waitForStillApp());
        EXPECT_EQ(static_cast<int>(w.navigator->routes().size()), routesBefore)
            << "only the dialog closed";
    }
}

TEST_F(SentenceConfirmDialogTest, TheButtonsFollowTheCancelTextAndTheDangerFlag) {
    const struct {
        const char* grab;
        DialogQuestion question;
        bool hasCancel;
        QRgb confirmFill;
    } cases[] = {
        {"sentence_confirm_dialog_plain", kMastered, true, 0xFF2BC5D6},
        {"sentence_confirm_dialog_danger", kDeleteQuestion, true, 0xFFFF5259},
        {"sentence_confirm_dialog_one_button", kBlocked, false, 0xFF2BC5D6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grab);
        DialogAnswer answer;
        SentenceConfirmDialog* dialog = open(&answer, c.question);
        ASSERT_TRUE(dialog);
        // The width is 320 in scaled units, whatever the buttons and texts.
        EXPECT_EQ(dialog->width(), SizeExtension::setWidthPx(320));
        EXPECT_EQ(dialog->cancelButton() != nullptr, c.hasCancel);
        EXPECT_EQ(fillOf(dialog->confirmButton()), QColor::fromRgba(c.confirmFill));
        // The one-button case has no cancel button to look at; where there is one, it is white and
        // stands to the left of confirm.
        if (dialog->cancelButton()) {
            EXPECT_EQ(fillOf(dialog->cancelButton()), QColor(Qt::white));
            EXPECT_LT(dialog->cancelButton()->x(), dialog->confirmButton()->x());
        }
        const QStringList texts = textsIn(*dialog);
        EXPECT_TRUE(texts.contains(c.question.title));
        EXPECT_TRUE(texts.contains(c.question.content));
        EXPECT_TRUE(saveControlGrab(w.window, QString::fromLatin1(c.grab)));
        // Closes the dialog so that the next case finds no older one in the window.
        tapper.tap(dialog->closeButton());
        ASSERT_TRUE(finished(answer));
        EXPECT_TRUE(waitForStillApp());
    }
}

TEST_F(SentenceConfirmDialogTest, WithoutAContextNothingShows) {
    DialogAnswer answer;
    task_.emplace(askInto(&answer, nullptr, kMastered));
    // An empty value is also what the answer starts with, so it is the done flag that proves
    // show() returned without a window to open in.
    ASSERT_TRUE(finished(answer));
    EXPECT_EQ(answer.value, std::nullopt);
    EXPECT_FALSE(w.window.findChild<SentenceConfirmDialog*>());
}

}  // namespace
