/*
 * Builds the bottom sheet that offers the two share targets and a cancel row. Each target is a
 * picture over a caption, wrapped in a click widget that runs the callback given by the caller.
 * The targets do not pop the sheet themselves, so a callback runs while it is still open; the
 * cancel row pops it.
 */
#include "page/home/share/invite_share_sheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// The object name goes on the click wrapper that is returned, not on the inner column, so a lookup
// by name finds the widget that takes the tap.
QWidget* shareTarget(const QString& picture, const QString& caption, const QString& name,
                     std::function<void()> onTap) {
    auto* target = new QWidget();
    auto* column = new QVBoxLayout(target);
    column->setContentsMargins(setWidthPx(8), 0, setWidthPx(8), 0);
    column->setSpacing(setWidthPx(6));
    column->addWidget(new ImageItem(picture, setWidth(48), setWidth(48)), 0, Qt::AlignHCenter);
    column->addWidget(
        CustomText::styled(caption, font_config::kNormalWeight, 12, KXTheme::kBaseTextColor), 0,
        Qt::AlignHCenter);
    QWidget* tap = onCustomClick(target, std::move(onTap));
    tap->setObjectName(name);
    return tap;
}

}  // namespace

void showInviteShareSheet(QWidget* context, std::function<void()> toSession,
                          std::function<void()> toTimeline) {
    BottomModalSheetOptions options;
    // Empty title and zero height: the sheet has no head, and its body starts at the top.
    options.headTitle = QString();
    options.headHeight = 0;
    // The fixed parts of the body add up to 16 + 48 + 6 + 10 + 1 + 40 = 121, which leaves 37 of
    // the 158 for the caption line and the stretch. Taller rows need a larger value here.
    options.height = setWidth(158);
    // The builder captures both callbacks by value, so it does not depend on this function's
    // parameters staying alive.
    showBottomModalSheet(
        context,
        [toSession, toTimeline](QWidget*, const SheetStateSetter&) -> QWidget* {
            auto* body = new QWidget();
            auto* column = new QVBoxLayout(body);
            column->setContentsMargins(0, setWidthPx(16), 0, 0);
            column->setSpacing(0);
            auto* targets = new QHBoxLayout;
            targets->setSpacing(setWidthPx(48));
            // Equal stretches at both ends keep the pair centred at any sheet width.
            targets->addStretch(1);
            targets->addWidget(
                shareTarget(QStringLiteral("assets/image/share/share_ic_wuchat@2x.png"),
                            QStringLiteral("微信"), QStringLiteral("shareToSession"), toSession));
            targets->addWidget(shareTarget(QStringLiteral("assets/image/share/share_ic_pyq@2x.png"),
                                           QStringLiteral("朋友圈"),
                                           QStringLiteral("shareToTimeline"), toTimeline));
            targets->addStretch(1);
            column->addLayout(targets);
            column->addSpacing(setWidthPx(10));
            // Takes up the spare height, which keeps the divider and the cancel row at the bottom.
            column->addStretch(1);
            BoxDecoration line;
            line.color = QColor::fromRgba(0xFFF0F2F4);
            auto* divider = new DecoratedBox(line);
            divider->setFixedHeight(1);
            column->addWidget(divider);
            auto* cancelLabel = new QWidget();
            cancelLabel->setFixedHeight(setWidthPx(40));
            auto* centred = new QHBoxLayout(cancelLabel);
            centred->addWidget(
                CustomText::styled(QStringLiteral("取消"), font_config::kNormalWeight, 15,
                                   KXTheme::kBaseTextColor),
                0, Qt::AlignCenter);
            // Pops the topmost route, which is this sheet as long as nothing has been opened over
            // it.
            QWidget* cancel = onCustomClick(cancelLabel, [] { ones().back(); });
            cancel->setObjectName(QStringLiteral("shareCancel"));
            column->addWidget(cancel);
            return body;
        },
        std::move(options));
}
