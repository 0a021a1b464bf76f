/*
 * Shows a short explanatory text with one closing button in a bottom sheet on the root navigator.
 * The screen width is read once on opening and passed by value into the body, which sizes its
 * button from it.
 */
#include "widget/bottom_sheet/bottom_frequent_word_tip_sheet.h"

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "new/dialog/dialog_card_look.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace {

// `screenWidth` in logical pixels: the button is as wide as it less 32 design units.
QWidget* frequentWordTipSheetBody(qreal screenWidth) {
    using SizeExtension::setWidth;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(qRound(setWidth(16)), qRound(setWidth(8)), qRound(setWidth(16)),
                               qRound(setWidth(24)));
    column->setSpacing(qRound(setWidth(24)));
    CustomText::Options look;
    look.softWrap = true;
    look.ellipsis = false;
    look.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    column->addWidget(new CustomText(
        QStringLiteral(
            "常错字词由历史测评自动生成，随着测评连续正确自动移除。删除测评记录不影响常错"
            "字词，可点击常错字手动删除。"),
        font_config::normal14(), look));
    // Dividing by the app scale turns logical pixels into design units, and 32 is the left and
    // right margin of 16 each. With a scale of 1, a width of 400 gives 368.
    const qreal width = screenWidth / SizeExtension::kAppScale - 32;
    // Without a navigator the width is 0 - 32, which the lower bound turns into 0 instead of a
    // negative size.
    column->addWidget(dialogWideButton(QStringLiteral("知道了"), std::max<qreal>(width, 0),
                                       [] { DialogUtil::close(); }));
    return body;
}

}  // namespace

QFuture<void> showFrequentWordTipSheet(const QWidget* shownFrom) {
    BottomModalSheetOptions options;
    options.headTitle = QStringLiteral("温馨提示");
    options.enableDrag = true;
    options.scrollable = false;
    Navigator* root = AppNavigation::rootNavigatorOf(shownFrom);
    // Stays null when there is no root navigator or it has no current route.
    QWidget* context = root && root->currentRoute() ? root->currentRoute()->page() : nullptr;
    const qreal screenWidth = root ? root->width() : 0;
    return showBottomModalSheet(
        context,
        [screenWidth](QWidget*, const SheetStateSetter&) {
            return frequentWordTipSheetBody(screenWidth);
        },
        std::move(options));
}
