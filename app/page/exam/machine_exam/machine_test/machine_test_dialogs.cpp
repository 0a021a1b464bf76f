/*
 * Connects a running mock test to the desktop: its dialogs, loading displays, tab bar and the
 * change to a result page. A dialog kind is turned into texts, height and Esc behaviour by one
 * function and into a tag by another, and the card is built from the first and shown under the
 * second. The shell keeps no state of its own, so closing a dialog relies on finding it again by
 * its tag. The speech error takes a separate path through a ready-made box.
 */
#include "page/exam/machine_exam/machine_test/machine_test_dialogs.h"

#include <memory>
#include <utility>

#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/desktop_shell_calls.h"
#include "framework/vodu_vodez.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog/dialog_overlay.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/real_mode_exam/widget/real_mode_exam_finish_loading.h"
#include "utils/clog.h"
#include "widget/test_page/test_page_parts.h"

namespace {

constexpr qreal kMachineTestDialogWidth = 320;
constexpr qreal kSpeechErrorDialogHeight = 264;
// Showing and dismissing the finish loading must use this same tag, or the loading would not be
// found again.
const QString kFinishTestLoadingTag = QStringLiteral("finish_test_loading");

// What differs between the card dialogs. The last two fields have defaults, so a dialog with the
// usual height and Esc behaviour can leave them out.
struct MachineTestDialogTexts {
    QString title;
    QString text;
    QString negative;
    QString positive;
    // The frame's height, room for the lines of the text.
    qreal height = 250;
    // The negative answer leaves the test: Esc answers with the positive one.
    bool negativeLeaves = false;
};

// Chooses the texts by dialog kind. In the two dialogs that offer "退出", the negative button leaves
// the test and the last value is true; in the two about the topic, the negative button goes on
// recording and the flag stays false.
MachineTestDialogTexts machineTestDialogTexts(MachineTestDialog dialog) {
    switch (dialog) {
        case MachineTestDialog::leaveTest:
            return {QStringLiteral("确认现在退出测试？"),
                    QStringLiteral("若选择继续测试将重考本题"),
                    QStringLiteral("退出"),
                    QStringLiteral("继续测试"),
                    250,
                    true};
        case MachineTestDialog::incompleteReading:
            return {QStringLiteral("检测到您没有完整读完考题"),
                    QStringLiteral("请重新测试以获取准确分数"),
                    QStringLiteral("退出"),
                    QStringLiteral("再次尝试"),
                    250,
                    true};
        case MachineTestDialog::topicTooShort:
            // The longer text needs more room, hence 300 instead of the default 250.
            return {QStringLiteral("说话时长过短"),
                    QStringLiteral("当前命题说话可能存在有效时长过短的问题，影响您的最终得分。"
                                   "实际考试中需说满3分钟命题说话。"),
                    QStringLiteral("继续录音"), QStringLiteral("显示报告"), 300};
        case MachineTestDialog::skipTopic:
            return {QStringLiteral("是否跳过命题说话"),
                    QStringLiteral("实际考试不可进行“跳过”，此处跳过仅便于节省练习时间。"),
                    QStringLiteral("继续录音"), QStringLiteral("直接跳过"), 275};
        case MachineTestDialog::speechError:
            break;
    }
    // The speech error is the desktop speech-error box, which brings its own texts.
    return {};
}

// The dialogs on the overlay of the active window and the desktop's way out of the test.
class DesktopMachineTestShell : public MachineTestShell {
public:
    void showDialog(MachineTestDialog dialog, std::function<void()> onNegative,
                    std::function<void()> onPositive) override {
        // Must be handled before the card is built, because the text table has only empty texts
        // for this kind. The callbacks are moved, so the early return also keeps them from being
        // used twice.
        if (dialog == MachineTestDialog::speechError) {
            DialogUtil::windowsDialog(std::move(onNegative), std::move(onPositive),
                                      kSpeechErrorDialogHeight);
            return;
        }
        DialogOptions options;
        // The same function gives the tag in `dismiss`, which ties the two calls together.
        options.tag = machineTestDialogTag(dialog);
        showDialogKX(buildMachineTestDialog(dialog, std::move(onNegative), std::move(onPositive)),
                     options);
    }
    void dismissTop() override { dismissDialog(); }
    void dismiss(MachineTestDialog dialog) override { dismissDialog(machineTestDialogTag(dialog)); }
    void showLoading() override {
        // Without a current overlay the loading is simply not shown and the test goes on.
        if (DialogOverlay* overlay = DialogOverlay::current()) {
            overlay->showLoading(QStringLiteral("加载中..."));
        }
    }
    void showFinishLoading() override {
        DialogOptions options;
        options.tag = kFinishTestLoadingTag;
        showDialogKX(new RealModeExamFinishLoading(), options);
    }
    void dismissFinishLoading() override { dismissDialog(kFinishTestLoadingTag); }
    void setExamHomeTestStarted(bool started) override {
        globalProvider().readNotifier(machineExamProvider).markTestStarted(started);
    }
    void showDesktopTabBar() override { desktopShellCalls().hindTab(false); }
    void leaveTestPage() override { ones().back(); }
    void openMachineResult(MachineResultPageArgs args) override {
        // The arguments are moved into the closure because the page is built from it by the
        // navigation, not here; the closure must not refer to this call's parameter.
        replaceWithResult(
            [args = std::move(args)](MachineResultDesktopPage& page) { return page.build(args); });
    }
    void openPartResult(MachinePartResultArgs args) override {
        replaceWithResult([args = std::move(args)](MachineResultDesktopPage& page) {
            return page.buildPart(args);
        });
    }
    // Despite the name it is a dialog with two buttons: the message is the title, the body is
    // empty, and only "重试" has an action attached here.
    void showRetryToast(const QString& text, std::function<void()> retry) override {
        BaseDialogOptions options;
        options.title = text;
        options.width = kMachineTestDialogWidth;
        options.negativeLabel = QStringLiteral("取消");
        options.positiveLabel = QStringLiteral("重试");
        options.onConfirm = std::move(retry);
        showDialogKX(new BaseDialogBuilder(testPageDialogText(QString()),
                                           DialogActionType::examTipDualAction, 200,
                                           std::move(options)));
    }

private:
    // Shared way to both result pages: `build` picks which of them the registered page object
    // makes.
    static void replaceWithResult(std::function<QWidget*(MachineResultDesktopPage&)> build) {
        const std::shared_ptr<MachineResultDesktopPage> page = machineResultDesktopPage();
        // With no page registered the test page stays where it is and only a log line tells why.
        if (!page) {
            clog(QStringLiteral("no machine result page is registered"));
            return;
        }
        // The closure holds a shared pointer to the page object, so the object is still alive when
        // the navigation calls `build`.
        ones().replace([page, build = std::move(build)] { return build(*page); });
    }
};

}  // namespace

// Builds a new card on each call, without a parent; the caller has to hand it to something that
// owns it. For the speech error it would give a card with empty texts, so that kind is not meant
// to come here.
QWidget* buildMachineTestDialog(MachineTestDialog dialog, std::function<void()> onNegative,
                                std::function<void()> onPositive) {
    const MachineTestDialogTexts texts = machineTestDialogTexts(dialog);
    BaseDialogOptions options;
    options.title = texts.title;
    options.width = kMachineTestDialogWidth;
    options.negativeLabel = texts.negative;
    options.positiveLabel = texts.positive;
    options.onCancel = std::move(onNegative);
    options.onConfirm = std::move(onPositive);
    // Where the negative button leaves the test, Esc runs `onConfirm` instead of `onCancel`:
    // pressing it in the leave dialog continues the test.
    options.escapeConfirms = texts.negativeLeaves;
    return new BaseDialogBuilder(testPageDialogText(texts.text),
                                 DialogActionType::examTipDualAction, texts.height,
                                 std::move(options));
}

// These tags are how an open dialog is found again, so changing one also affects code that
// dismisses by the literal text.
QString machineTestDialogTag(MachineTestDialog dialog) {
    switch (dialog) {
        case MachineTestDialog::incompleteReading:
            return QStringLiteral("show_stop_dialog");
        case MachineTestDialog::topicTooShort:
            return QStringLiteral("show_topic_not_enough_dialog");
        case MachineTestDialog::skipTopic:
            return QStringLiteral("skip_topic_dialog");
        // Both kinds share the empty tag, so the tag cannot tell them apart.
        case MachineTestDialog::leaveTest:
        case MachineTestDialog::speechError:
            return QString();
    }
    return QString();
}

std::shared_ptr<MachineTestShell> desktopMachineTestShell() {
    // A new object per call is enough, since the shell has no fields and any instance can dismiss
    // what another one showed.
    return std::make_shared<DesktopMachineTestShell>();
}
