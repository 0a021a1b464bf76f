/*
 * Builds the three totals as stat items from texts the caller has already formatted, and lays them
 * out in one row of fixed height.
 */
#include "page/sentence_800/practice_record/widgets/record_stats_row.h"

#include "network/sentence_800/sentence_models.h"

RecordStatItem::RecordStatItem(const QString& value, const QString& unit, const QString& label,
                               const QString& helpTip, QWidget* parent)
    : SentenceStatItem(value, unit, label, helpTip,
                       {.valueSize = 24, .unitSize = 14, .labelGap = 1, .radius = 10}, parent) {}

// The threshold is read once here, so the tip keeps the value that held when the row was built.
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
    for (const auto& total : totals) {
        // The unit stays empty because the first two labels already carry theirs after the slash.
        items_.push_back(new RecordStatItem(total.value, QString(), total.label, total.tip));
    }
    layOutStatItems(this, {items_.begin(), items_.end()});
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// A score equal to the threshold counts: 80 gives a first rule that begins "朗读得分大于等于80分".
QString RecordStatsRow::masteredHelpTip(int64_t threshold) {
    return QStringLiteral("1. 朗读得分大于等于") + QString::number(threshold) +
           QStringLiteral(
               "分，系统将自动判定该句子为已掌握；\n2. 支持手动点击\"已掌握\"，"
               "自主标记句子为已掌握。");
}
