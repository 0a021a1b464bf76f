/*
 * Shows one figure with its unit and label in a bordered box, and lines such boxes up in a row.
 * The constructor builds the figure as a single text with the unit as a child span, then centres
 * it and the label row in a box of fixed height. figure() and label() read the shown text back
 * from those spans, so no separate copy has to be kept in step.
 */
#include "page/sentence_800/widgets/sentence_stat_item.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/sentence_800/widgets/sentence_bubble_tooltip.h"
#include "page/sentence_800/widgets/sentence_card_box.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kStatItemLine = 0xFFE1E4E6;
constexpr qreal kStatItemHeight = 100;
constexpr qreal kStatItemLabelSize = 14;
constexpr qreal kStatItemTipGap = 4;
constexpr qreal kStatItemSpacing = 8;

// The value in bold "Din" and the unit after it, one text so that they share a baseline.
CustomText* statFigure(const QString& value, const QString& unit,
                       const SentenceStatItem::Look& look) {
    CustomText::Options number;
    number.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    number.fontFamily = QStringLiteral("Din");
    auto* figure = new CustomText(
        value, font_config::textStyle(font_config::kBoldWeight, look.valueSize), number);
    // Works on a copy of the span, so the unit appears only once setSpan() puts the copy back. As
    // a child with its own style, the unit keeps its smaller size and colour beside the value.
    TextSpan span = figure->span();
    TextSpan unitSpan;
    unitSpan.text = unit;
    unitSpan.style =
        CustomText::styleOf(font_config::textStyle(font_config::kNormalWeight, look.unitSize),
                            KXTheme::ff203d40With50());
    span.children.push_back(std::move(unitSpan));
    figure->setSpan(std::move(span));
    return figure;
}

}  // namespace

SentenceStatItem::SentenceStatItem(const QString& value, const QString& unit, const QString& label,
                                   const QString& helpTip, const Look& look, QWidget* parent)
    : QWidget(parent),
      figure_(statFigure(value, unit, look)),
      label_(new CustomText(label,
                            font_config::textStyle(font_config::kNormalWeight, kStatItemLabelSize),
                            KXTheme::ff203d40With50())) {
    auto* face = sentenceCardBox(look.radius, kStatItemLine);
    face->setFixedHeight(setWidthPx(kStatItemHeight));
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(look.labelGap));
    // This stretch and the one at the end share the height left over, which keeps the value and
    // label centred in the 100 units.
    column->addStretch(1);
    column->addWidget(figure_, 0, Qt::AlignHCenter);
    auto* labelRow = new QHBoxLayout;
    labelRow->setSpacing(setWidthPx(kStatItemTipGap));
    labelRow->addStretch(1);
    labelRow->addWidget(label_, 0, Qt::AlignVCenter);
    // Without a tip helpIcon_ stays null, and the label alone is centred between the row's
    // stretches.
    if (!helpTip.isEmpty()) {
        helpIcon_ = new SentenceHelpIcon(helpTip);
        labelRow->addWidget(helpIcon_, 0, Qt::AlignVCenter);
    }
    labelRow->addStretch(1);
    column->addLayout(labelRow);
    column->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(face);
}

// Joins the root text and its direct children: a value "85" with the unit "%" reads "85%".
QString SentenceStatItem::figure() const {
    QString shown = figure_->span().text;
    for (const TextSpan& child : figure_->span().children) {
        shown += child.text;
    }
    return shown;
}

QString SentenceStatItem::label() const {
    return label_->span().text;
}

// Expects a `row` that has no layout yet, as a widget takes only one; the items become its
// children.
void layOutStatItems(QWidget* row, const QList<QWidget*>& items) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(setWidthPx(kStatItemSpacing));
    for (QWidget* item : items) {
        // Ignoring the width hints and giving equal stretch makes the items equally wide whatever
        // their text: three in 316 units get (316 - 16) / 3 = 100 each.
        item->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(item, 1);
    }
}
