/*
 * Builds the prompt for leaving a running test and hands the two callbacks to the dialog's
 * buttons. It returns nothing, so the learner's answer reaches the caller through those callbacks.
 */
#include "widget/dialog/desktop_dialog/test_interrupt_dialog.h"

#include <utility>

#include "config/font_config.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "widget/text/custom_text.h"

void showTestInterruptDialog(const QString& tag, std::function<void()> onContinue,
                             std::function<void()> onLeave) {
    BaseDialogDesktopOptions options;
    options.title = QStringLiteral("确定现在退出考试？");
    options.centerTitle = false;
    options.showBottomAction = true;
    options.positiveLabel = QStringLiteral("继续考试");
    options.negativeLabel = QStringLiteral("退出考试");
    // The callback serves two controls, so it is copied here and moved only on its last use.
    // Moving it first would leave the confirm button without a dependable callback.
    options.onConfirm = onContinue;
    options.onClose = std::move(onContinue);
    options.onCancel = std::move(onLeave);
    CustomText* body = CustomText::styled(QStringLiteral("若选择继续考试将重考本题"),
                                          font_config::kNormalWeight, 12, 0xFF203D40);
    DialogOptions dialog;
    dialog.tag = tag;
    showDialogKX(new BaseDialogDesktopBuilder(body, std::move(options)), std::move(dialog));
}
