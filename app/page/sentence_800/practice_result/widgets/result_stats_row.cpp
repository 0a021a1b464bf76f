#include "page/sentence_800/practice_result/widgets/result_stats_row.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "network/sentence_800/sentence_models.h"
#include "page/sentence_800/sentence_practice/widgets/stat_cards.h"
#include "page/sentence_800/widgets/sentence_bubble_tooltip.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kResultStatLine = 0xFFE1E4E6;
constexpr qreal kResultStatHeight = 100;
constexpr qreal kResultStatRadius = 8;
constexpr qreal kResultStatSpacing = 8;

}  // namespace

ResultStatItem::ResultStatItem(const QString& value, const QString& unit, const QString& label,
                               const QString& helpTip, QWidget* parent)
    : QWidget(parent) {
    const QColor ink = QColor::fromRgba(KXTheme::kBaseTextColor);
    CustomText::Options number;
    number.color = ink;
    number.fontFamily = QStringLiteral("Din");
    figure_ = new CustomText(value, font_config::textStyle(font_config::kBoldWeight, 22), number);
    TextSpan span = figure_->span();
    TextSpan unitSpan;
    unitSpan.text = unit;
    unitSpan.style = CustomText::styleOf(font_config::normal7(), KXTheme::ff203d40With50());
    span.children.push_back(std::move(unitSpan));
    figure_->setSpan(std::move(span));
    label_ = new CustomText(label, font_config::normal14(), KXTheme::ff203d40With50());

    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(kResultStatLine);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(kResultStatRadius));
    auto* face = new DecoratedBox(look);
    face->setFixedHeight(setWidthPx(kResultStatHeight));
    auto* column = new QVBoxLayout(face);
    column->setSpacing(setWidthPx(2));
    column->addStretch(1);
    column->addWidget(figure_, 0, Qt::AlignHCenter);
    auto* labelRow = new QHBoxLayout;
    labelRow->setSpacing(setWidthPx(4));
    labelRow->addStretch(1);
    labelRow->addWidget(label_, 0, Qt::AlignVCenter);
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

QString ResultStatItem::figure() const {
    QString shown = figure_->span().text;
    for (const TextSpan& child : figure_->span().children) {
        shown += child.text;
    }
    return shown;
}

QString ResultStatItem::label() const {
    return label_->span().text;
}

ResultStatsRow::ResultStatsRow(const QString& lastScore, const QString& mastery,
                               const QString& masteredCount, QWidget* parent)
    : QWidget(parent) {
    const QString masteredTip = StatCardsRow::masteredHelpText(
        sentence800::SentenceSettingConfig::current().masteryScoreThreshold);
    items_ = {
        new ResultStatItem(lastScore, QString(), QStringLiteral("上次得分")),
        new ResultStatItem(mastery, QString(), QStringLiteral("掌握度")),
        new ResultStatItem(masteredCount, QString(), QStringLiteral("掌握句子"), masteredTip),
    };
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(kResultStatSpacing));
    for (ResultStatItem* item : items_) {
        item->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(item, 1);
    }
}
