/*
 * Builds the message sheet and shows or closes it through the shared dialog functions. One tag
 * ties the parts together: showing registers the sheet under it, and both the close icon and the
 * wide button go through dismissMessageBottomSheet, which closes by that same tag.
 */
#include "widget/dialog/bottom_message_sheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/image_item.h"
#include "new/dialog/dialog_card_look.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace {

const QString kMessageSheetTag = QStringLiteral("message_bottom_sheet");

}  // namespace

MessageWidget::MessageWidget(QString title, QString content, QWidget* parent)
    : DecoratedBox(bottomSheetLook(), parent) {
    using SizeExtension::sw;
    const qreal width = SizeExtension::kDesignWidth;
    setFixedWidth(static_cast<int>(sw(width)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sw(16), sw(12), sw(16), sw(24));
    column->setSpacing(sw(16));

    auto* header = new QHBoxLayout;
    const int iconSize = static_cast<int>(sw(24));
    // An empty space as wide as the close icon balances it on the left, so the title is centred on
    // the whole sheet and not just on the room beside the icon.
    header->addSpacing(iconSize);
    CustomText::Options titleLook;
    titleLook.alignment = Qt::AlignHCenter;
    titleLook.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    header->addWidget(
        new CustomText(title, font_config::textStyle(font_config::kMediumWeight, 17), titleLook),
        1);
    auto* close = new ImageItem(
        QStringLiteral("assets/image/machine_exam/common_ic_popupclose1.png"), iconSize, iconSize);
    header->addWidget(onCustomClick(close, [] { dismissMessageBottomSheet(); }));
    column->addLayout(header);

    CustomText::Options textLook;
    textLook.color = KXTheme::ff203d40With50();
    // The explanation wraps over as many lines as it needs instead of being cut with an ellipsis.
    textLook.softWrap = true;
    textLook.ellipsis = false;
    column->addWidget(new CustomText(content, font_config::normal14(), textLook));

    // The width is in unscaled design units: the design width less the two side margins of 16.
    column->addWidget(dialogWideButton(QStringLiteral("知道了"), width - 32,
                                       [] { dismissMessageBottomSheet(); }));
}

void showMessageBottomSheet(const QString& content, const QString& title) {
    DialogOptions options;
    options.tag = kMessageSheetTag;
    options.useAnimation = true;
    options.alignment = Qt::AlignBottom | Qt::AlignHCenter;
    options.clickMaskDismiss = true;
    // The constructor takes the title first, the reverse of this function's parameter order.
    showDialogKX(new MessageWidget(title, content), std::move(options));
}

void dismissMessageBottomSheet() {
    dismissDialog(kMessageSheetTag);
}
