/*
 * Builds the three figures of the result page as stat items in sizes of this page's own. The
 * values are shown as handed in; only the third figure's help text is worked out here, from the
 * mastery threshold.
 */
#include "page/sentence_800/practice_result/widgets/result_stats_row.h"

#include "network/sentence_800/sentence_models.h"
#include "page/sentence_800/sentence_practice/widgets/stat_cards.h"

ResultStatItem::ResultStatItem(const QString& value, const QString& unit, const QString& label,
                               const QString& helpTip, QWidget* parent)
    : SentenceStatItem(value, unit, label, helpTip,
                       {.valueSize = 22, .unitSize = 7, .labelGap = 2, .radius = 8}, parent) {}

ResultStatsRow::ResultStatsRow(const QString& lastScore, const QString& mastery,
                               const QString& masteredCount, QWidget* parent)
    : QWidget(parent) {
    // The threshold is read once, at construction: a later change of the setting does not reach a
    // row already built.
    const QString masteredTip = StatCardsRow::masteredHelpText(
        sentence800::SentenceSettingConfig::current().masteryScoreThreshold);
    items_ = {
        new ResultStatItem(lastScore, QString(), QStringLiteral("上次得分")),
        new ResultStatItem(mastery, QString(), QStringLiteral("掌握度")),
        new ResultStatItem(masteredCount, QString(), QStringLiteral("掌握句子"), masteredTip),
    };
    layOutStatItems(this, {items_.begin(), items_.end()});
}
