/*
 * Shows and closes the notice that the account was signed in on another computer. show() puts the
 * message and a button into a desktop dialog frame under a fixed tag, and close() dismisses by
 * that tag, so no pointer to the dialog is kept.
 */
#include "lib_base/dialog_builder/desktop_device_conflict_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"

namespace {

constexpr qreal kConflictDialogWidth = 328;
constexpr qreal kConflictDialogTextGap = 12;
constexpr qreal kConflictDialogTextSize = 12;

// The button only runs onClose and does not dismiss anything, so the callback has to lead to
// close() or otherwise take the dialog down. The frame's close control differs: it dismisses first
// and then runs the same callback.
QWidget* conflictDialogContent(const std::function<void()>& onClose) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(SizeExtension::setWidth(kConflictDialogTextGap)));
    column->addWidget(dialogText(
        QStringLiteral(
            "账号仅支持单台电脑设备登录，本机会话已断开。如非本人操作，请尽快修改密码。"),
        dialogTextStyle(font_config::kNormalWeight, kConflictDialogTextSize,
                        QColor::fromRgba(KXTheme::kBaseTextColor))));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(desktopDialogConfirmButton(QStringLiteral("确定"), onClose));
    column->addLayout(row);
    return content;
}

}  // namespace

void DesktopDeviceConflictDialog::show(std::function<void()> onClose) {
    BaseDialogDesktopOptions options;
    options.title = QStringLiteral("账号在其他电脑设备登录");
    options.centerTitle = false;
    options.width = SizeExtension::setWidth(kConflictDialogWidth);
    options.onClose = onClose;
    DialogOptions dialog;
    dialog.tag = kTag;
    // onClose hangs on the two controls alone, so a dismissal through the mask would leave it
    // unrun.
    dialog.clickMaskDismiss = false;
    showDialogKX(new BaseDialogDesktopBuilder(conflictDialogContent(onClose), std::move(options)),
                 std::move(dialog));
}

void DesktopDeviceConflictDialog::close() {
    dismissDialog(kTag);
}
