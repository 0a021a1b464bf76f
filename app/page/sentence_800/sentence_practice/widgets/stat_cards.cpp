/*
 * Builds a row of learner statistics and the card that shows each one. The row reads the score
 * threshold from the current settings, fills a local table with label, number, unit, icon and help
 * text, and turns each entry into a card. A card puts its icon, label and optional help icon above
 * one text that holds both number and unit. All of this happens in the constructors and there are
 * no setters, so changed figures need a new row.
 */
#include "page/sentence_800/sentence_practice/widgets/stat_cards.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "network/sentence_800/sentence_models.h"
#include "page/sentence_800/widgets/sentence_bubble_tooltip.h"
#include "page/sentence_800/widgets/sentence_card_box.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kStatLineColor = 0xFFE1E4E6;
constexpr qreal kStatRadius = 8;
constexpr qreal kStatPaddingX = 16;
constexpr qreal kStatPaddingY = 12;
constexpr qreal kStatIconSide = 20;
constexpr qreal kStatHeadGap = 6;
constexpr qreal kStatLineGap = 8;
constexpr qreal kStatCardSpacing = 12;
constexpr qreal kStatValueSize = 22;
constexpr qreal kStatUnitSize = 12;

// The value in bold "Din" and the unit after it, as one text so that they share a baseline.
CustomText* statFigure(const QString& value, const QString& unit) {
    const QColor ink = QColor::fromRgba(KXTheme::kBaseTextColor);
    CustomText::Options look;
    look.color = ink;
    look.fontFamily = QStringLiteral("Din");
    auto* figure = new CustomText(
        value, font_config::textStyle(font_config::kBoldWeight, kStatValueSize), look);
    // The span is changed in a local copy and set back. The value stays the root text in its own
    // style, while the unit becomes a child with a smaller, lighter one.
    TextSpan span = figure->span();
    TextSpan unitSpan;
    unitSpan.text = unit;
    unitSpan.style =
        CustomText::styleOf(font_config::textStyle(font_config::kNormalWeight, kStatUnitSize), ink);
    span.children.push_back(std::move(unitSpan));
    figure->setSpan(std::move(span));
    return figure;
}

}  // namespace

// The figure is created without a parent. The face's layout takes it in, and the outer layout then
// makes the face a child of the card, so Qt deletes them together.
StatCard::StatCard(const QString& label, const QString& value, const QString& unit,
                   const QString& icon, const QString& helpText, QWidget* parent)
    : QWidget(parent), label_(label), helpText_(helpText), figure_(statFigure(value, unit)) {
    auto* face = sentenceCardBox(kStatRadius, kStatLineColor);
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(setWidthPx(kStatPaddingX), setWidthPx(kStatPaddingY),
                               setWidthPx(kStatPaddingX), setWidthPx(kStatPaddingY));
    column->setSpacing(setWidthPx(kStatLineGap));

    auto* head = new QHBoxLayout;
    head->setSpacing(setWidthPx(kStatHeadGap));
    head->addWidget(new ImageItem(icon, setWidth(kStatIconSide), setWidth(kStatIconSide)), 0,
                    Qt::AlignVCenter);
    head->addWidget(new CustomText(label, font_config::normal13(), KXTheme::ff203d40With75()), 0,
                    Qt::AlignVCenter);
    // With an empty text the icon is not created and helpIcon_ keeps its null default, so callers
    // of helpIcon() must check it.
    if (!helpText.isEmpty()) {
        helpIcon_ = new SentenceHelpIcon(helpText);
        head->addWidget(helpIcon_, 0, Qt::AlignVCenter);
    }
    // Takes up the spare width, so that icon, label and help icon stay together at the left.
    head->addStretch(1);
    column->addLayout(head);
    column->addWidget(figure_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(face);
}

// Reads the text back from the widget: the root text first, then its direct children. A root "12"
// with the child "句" gives "12句".
QString StatCard::figure() const {
    QString shown = figure_->span().text;
    for (const TextSpan& child : figure_->span().children) {
        shown += child.text;
    }
    return shown;
}

StatCardsRow::StatCardsRow(const sentence800::UserStat& stat, QWidget* parent) : QWidget(parent) {
    // Read once, while the row is built; a later change of the setting does not reach the help
    // text of this row.
    const int64_t threshold = sentence800::SentenceSettingConfig::current().masteryScoreThreshold;
    const struct {
        QString label;
        int64_t value;
        QString unit;
        QString icon;
        // Left empty for a figure without a help icon.
        QString help;
    } figures[] = {
        {QStringLiteral("已练习句子"), stat.practicedCount, QStringLiteral("句"),
         QStringLiteral("assets/image/sentence/800sentence_ic_lxjz.png"), QString()},
        {QStringLiteral("已掌握句子"), stat.masteredCount, QStringLiteral("句"),
         QStringLiteral("assets/image/sentence/800sentence_ic_zwjz.png"),
         masteredHelpText(threshold)},
        {QStringLiteral("练习平均分"), stat.avgScore, QStringLiteral("分"),
         QStringLiteral("assets/image/sentence/800sentence_ic_pjf.png"), QString()},
        {QStringLiteral("练习天数"), stat.practiceDays, QStringLiteral("天"),
         QStringLiteral("assets/image/sentence/800sentence_ic_lxdate.png"),
         QStringLiteral("当日20句全部练习（需朗读）完成，记为1个练习日；\n未完成不计入。")},
    };
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(kStatCardSpacing));
    for (const auto& figure : figures) {
        auto* card = new StatCard(figure.label, QString::number(figure.value), figure.unit,
                                  figure.icon, figure.help);
        // Ignored drops the width hint, so a long label cannot widen its card. With the equal
        // stretch below, a row 1036 pixels wide with three gaps of 12 gives each card 250.
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(card, 1);
        // Kept in table order. The pointers do not own the cards; the row does, as their parent.
        cards_.push_back(card);
    }
}

// The threshold goes into the first sentence, so 80 gives "1. 朗读得分大于等于80分，…". Being static, it can
// be called without a row.
QString StatCardsRow::masteredHelpText(int64_t threshold) {
    return QStringLiteral("1. 朗读得分大于等于") + QString::number(threshold) +
           QStringLiteral(
               "分，系统将自动判定该句子为已掌握；\n2. 支持手动点击“已掌握”，"
               "自主标记句子为已掌握。");
}
