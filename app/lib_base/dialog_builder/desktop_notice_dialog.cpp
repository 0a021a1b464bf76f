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

void showDesktopNotice(DesktopNotice notice) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(SizeExtension::setWidth(kNoticeSpacing)));
    column->addWidget(
        dialogText(notice.message, dialogTextStyle(font_config::kNormalWeight, kNoticeMessageSize,
                                                   QColor::fromRgba(KXTheme::kBaseTextColor))));
    column->addWidget(
        desktopDialogConfirmButton(notice.buttonLabel, [tag = notice.tag] { dismissDialog(tag); }),
        0, Qt::AlignRight);
    BaseDialogDesktopOptions options;
    options.title = notice.title;
    options.centerTitle = false;
    options.width = SizeExtension::setWidth(kNoticeWidth);
    DialogOptions dialog;
    dialog.tag = notice.tag;
    dialog.onDismiss = std::move(notice.onClosed);
    showDialogKX(new BaseDialogDesktopBuilder(content, std::move(options)), std::move(dialog));
}
