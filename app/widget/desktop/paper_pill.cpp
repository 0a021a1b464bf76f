/*
 * Builds a rounded pill from two nested decorated boxes: the outer one is filled and holds the
 * paper's name, the inner one is only outlined and holds the change label with its icon. No click
 * handler is attached here; the caller gets the outer box and adds its own.
 */
#include "widget/desktop/paper_pill.h"

#include <QHBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kTextColor = 0xFF203D40;
constexpr QRgb kAccentColor = 0xFF2BC5D6;
constexpr QRgb kPillColor = 0xFFF2F5F6;

}  // namespace

QWidget* paperPill(const QString& name) {
    BoxDecoration look;
    look.color = QColor::fromRgba(kPillColor);
    look.borderRadius = BorderRadius::circular(setWidth(16));
    auto* pill = new DecoratedBox(look);
    // This name and the one on the title let other code find the pill and its text through
    // findChild.
    pill->setObjectName(QStringLiteral("paperPill"));
    auto* row = new QHBoxLayout(pill);
    // The right margin is 12 against 16 on the left, as the outlined mark closes that end.
    row->setContentsMargins(setWidthPx(16), setWidthPx(6), setWidthPx(12), setWidthPx(6));
    row->setSpacing(setWidthPx(8));
    CustomText* title = CustomText::styled(name, font_config::kMediumWeight, 14, kTextColor);
    title->setObjectName(QStringLiteral("paperName"));
    row->addWidget(title);
    BoxDecoration outline;
    outline.borderColor = QColor::fromRgba(kAccentColor);
    // The line stays 1 wide at every scale, while the corner radius beside it goes through
    // setWidth.
    outline.borderWidth = 1;
    outline.borderRadius = BorderRadius::circular(setWidth(4));
    auto* change = new DecoratedBox(outline);
    auto* changeRow = new QHBoxLayout(change);
    changeRow->setContentsMargins(setWidthPx(6), setWidthPx(1), setWidthPx(4), setWidthPx(1));
    changeRow->setSpacing(setWidthPx(2));
    changeRow->addWidget(
        CustomText::styled(QStringLiteral("更换"), font_config::kNormalWeight, 12, kAccentColor));
    changeRow->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/pctest_ic_fold@2x.png"),
                      setWidth(12), setWidth(12)));
    row->addWidget(change, 0, Qt::AlignVCenter);
    return pill;
}
