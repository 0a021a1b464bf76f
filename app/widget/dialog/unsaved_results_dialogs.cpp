#include "widget/dialog/unsaved_results_dialogs.h"

#include "framework/ui_presenter.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/dialog_builder/desktop_notice_dialog.h"
#include "lib_base/widgets/text_view.h"

namespace {

constexpr int kUnsavedSavedToastSeconds = 2;

}  // namespace

void DialogUnsavedResultsPresenter::showHeld(const QString& label) {
    DesktopNotice notice;
    notice.title = QStringLiteral("成绩尚未保存");
    notice.message = label + QStringLiteral(
                                 "的成绩暂时无法保存到本机，也未能上传。"
                                 "程序保持打开期间会自动重试，请检查磁盘空间和网络连接。");
    notice.tag = QString::fromLatin1(kUnsavedResultHeldDialogTag);
    // Held as a run ends, while its page makes way for the result page.
    notice.outlivesPage = true;
    showDesktopNotice(std::move(notice));
}

void DialogUnsavedResultsPresenter::showSaved(const QString& label) {
    uiPresenter().toast(label + QStringLiteral("的成绩已保存"), kUnsavedSavedToastSeconds);
}

void showUnsavedResultsExitQuestion(UnsavedResults& results, std::function<void()> onQuit) {
    const QString tag = QString::fromLatin1(kUnsavedResultsExitDialogTag);
    // A second close while it is open asks once, not twice.
    dismissDialog(tag);
    BaseDialogDesktopOptions options = desktopNoticeOptions(QStringLiteral("提示"));
    options.showBottomAction = true;
    // Waiting is the main action: Enter and the highlighted button keep the results.
    options.positiveLabel = QStringLiteral("继续等待");
    options.negativeLabel = QStringLiteral("仍然退出");
    options.onConfirm = [tag] { dismissDialog(tag); };
    options.onCancel = [tag, &results, onQuit = std::move(onQuit)] {
        dismissDialog(tag);
        results.giveUp();
        onQuit();
    };
    DialogOptions dialog;
    dialog.tag = tag;
    showDialogKX(
        new BaseDialogDesktopBuilder(desktopNoticeMessage(QStringLiteral(
                                         "还有成绩尚未保存，现在退出将丢失这些成绩。确定退出吗？")),
                                     std::move(options)),
        std::move(dialog));
}
