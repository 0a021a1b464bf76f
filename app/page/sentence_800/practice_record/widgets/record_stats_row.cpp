#include "page/sentence_800/practice_record/widgets/record_stats_row.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "network/sentence_800/sentence_models.h"
#include "page/sentence_800/widgets/sentence_bubble_tooltip.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kRecordStatLineColor = 0xFFE1E4E6;
constexpr qreal kRecordStatHeight = 100;
constexpr qreal kRecordStatRadius = 10;
constexpr qreal kRecordStatValueSize = 24;
constexpr qreal kRecordStatSmallSize = 14;
constexpr qreal kRecordStatLabelGap = 1;
constexpr qreal kRecordStatTipGap = 4;
constexpr qreal kRecordStatSpacing = 8;

// The value in bold "Din" and the unit after it, one text so that they share a baseline.
CustomText* recordStatFigure(const QString& value, const QString& unit) {
    CustomText::Options look;
    look.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    look.fontFamily = QStringLiteral("Din");
    auto* figure = new CustomText(
        value, font_config::textStyle(font_config::kBoldWeight, kRecordStatValueSize), look);
    TextSpan span = figure->span();
    TextSpan unitSpan;
    unitSpan.text = unit;
    unitSpan.style = CustomText::styleOf(
        font_config::textStyle(font_config::kNormalWeight, kRecordStatSmallSize),
        KXTheme::ff203d40With50());
    span.children.push_back(std::move(unitSpan));
    figure->setSpan(std::move(span));
    return figure;
}

}  // namespace

RecordStatItem::RecordStatItem(const QString& value, const QString& unit, const QString& label,
                               const QString& helpTip, QWidget* parent)
    : QWidget(parent),
      figure_(recordStatFigure(value, unit)),
      label_(new CustomText(
          label, font_config::textStyle(font_config::kNormalWeight, kRecordStatSmallSize),
          KXTheme::ff203d40With50())) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(kRecordStatLineColor);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(kRecordStatRadius));
    auto* face = new DecoratedBox(look);
    face->setFixedHeight(setWidthPx(kRecordStatHeight));
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(kRecordStatLabelGap));
    column->addStretch(1);
    column->addWidget(figure_, 0, Qt::AlignHCenter);
    auto* labelRow = new QHBoxLayout;
    labelRow->setSpacing(setWidthPx(kRecordStatTipGap));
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

QString RecordStatItem::figure() const {
    QString shown = figure_->span().text;
    for (const TextSpan& child : figure_->span().children) {
        shown += child.text;
    }
    return shown;
}

QString RecordStatItem::label() const {
    return label_->span().text;
}

RecordStatsRow::RecordStatsRow(const QString& averageScore, const QString& practiceDays,
                               const QString& masteredCount, QWidget* parent)
    : QWidget(parent) {
    const int64_t threshold = sentence800::SentenceSettingConfig::current().masteryScoreThreshold;
    const struct {
        QString value;
        QString label;
        QString tip;
    } totals[] = {
        {averageScore, QStringLiteral("平均分/分"), QString()},
        {practiceDays, QStringLiteral("练习天数/天"), QString()},
        {masteredCount, QStringLiteral("掌握句子"), masteredHelpTip(threshold)},
    };
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(kRecordStatSpacing));
    for (const auto& total : totals) {
        auto* item = new RecordStatItem(total.value, QString(), total.label, total.tip);
        item->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(item, 1);
        items_.push_back(item);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString RecordStatsRow::masteredHelpTip(int64_t threshold) {
    return QStringLiteral("1. 朗读得分大于等于") + QString::number(threshold) +
           QStringLiteral(
               "分，系统将自动判定该句子为已掌握；\n2. 支持手动点击\"已掌握\"，"
               "自主标记句子为已掌握。");
}
