/*
 * Stacks a centred figure with its unit over a caption, and gives up its own preferred width so
 * that neighbours in a row can be equally wide.
 */
#include "page/home/share/widget/invite_stat_item.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidthPx;

InviteStatItem::InviteStatItem(const QString& value, const QString& unit, const QString& label,
                               QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(4));
    auto* figure = new QHBoxLayout;
    figure->setSpacing(setWidthPx(2));
    // Paired with the stretch after the unit, this centres number and unit as one group.
    figure->addStretch(1);
    auto* number =
        CustomText::styled(value, font_config::kMediumWeight, 24, KXTheme::kBaseTextColor);
    number->setObjectName(QStringLiteral("statValue"));
    figure->addWidget(number, 0, Qt::AlignBottom);
    auto* unitText =
        CustomText::styled(unit, font_config::kNormalWeight, 12, KXTheme::kBaseTextColor);
    unitText->setObjectName(QStringLiteral("statUnit"));
    figure->addWidget(unitText, 0, Qt::AlignBottom);
    figure->addStretch(1);
    column->addLayout(figure);
    auto* caption = CustomText::styled(label, font_config::kNormalWeight, 12, 0xFF8A9799);
    caption->setObjectName(QStringLiteral("statLabel"));
    column->addWidget(caption, 0, Qt::AlignHCenter);
    // Ignored drops the width hint, so text length has no say in the sharing: three items in 300
    // without spacing get 100 each, even if one value is longer.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}
