/*
 * Shows a one-button notice in the desktop dialog frame. showDesktopNotice() builds the content
 * from the shared message style and card options, and its button dismisses the dialog by the
 * notice's tag. The closing callback is attached to the dialog itself, not to the button, so the
 * button needs no knowledge of it.
 */
#include "lib_base/dialog_builder/desktop_notice_dialog.h"

#include <utility>

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"

namespace {

constexpr qreal kNoticeWidth = 320;
constexpr qreal kNoticeMessageSize = 14;
constexpr qreal kNoticeSpacing = 16;

}  // namespace

TextView* desktopNoticeMessage(const QString& text) {
    return dialogText(text, dialogTextStyle(font_config::kNormalWeight, kNoticeMessageSize,
                                            QColor::fromRgba(KXTheme::kBaseTextColor)));
}

BaseDialogDesktopOptions desktopNoticeOptions(const QString& title) {
    BaseDialogDesktopOptions options;
    options.title = title;
    options.centerTitle = false;
    options.width = SizeExtension::setWidth(kNoticeWidth);
    return options;
}

void showDesktopNotice(DesktopNotice notice) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(SizeExtension::setWidth(kNoticeSpacing)));
    column->addWidget(desktopNoticeMessage(notice.message));
    // The lambda holds its own copy of the tag, because `notice` is gone once this function
    // returns and the tap comes later.
    column->addWidget(
        desktopDialogConfirmButton(notice.buttonLabel, [tag = notice.tag] { dismissDialog(tag); }),
        0, Qt::AlignRight);
    DialogOptions dialog;
    dialog.tag = notice.tag;
    // Only onClosed is moved out, so the title read further down is still intact.
    dialog.onDismiss = std::move(notice.onClosed);
    dialog.outlivesPage = notice.outlivesPage;
    showDialogKX(new BaseDialogDesktopBuilder(content, desktopNoticeOptions(notice.title)),
                 std::move(dialog));
}
