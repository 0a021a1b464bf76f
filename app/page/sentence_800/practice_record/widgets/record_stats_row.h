#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QWidget>

#include "page/sentence_800/widgets/sentence_stat_item.h"

// One total of the record page.
class RecordStatItem : public SentenceStatItem {
    Q_OBJECT
public:
    RecordStatItem(const QString& value, const QString& unit, const QString& label,
                   const QString& helpTip = QString(), QWidget* parent = nullptr);
};

// The three totals above the records: average score, practice days and mastered sentences, in
// boxes of equal width.
class RecordStatsRow : public QWidget {
    Q_OBJECT
public:
    RecordStatsRow(const QString& averageScore, const QString& practiceDays,
                   const QString& masteredCount, QWidget* parent = nullptr);

    const std::vector<RecordStatItem*>& items() const { return items_; }

    // The rule by which a sentence counts as mastered, with the score threshold in force.
    static QString masteredHelpTip(int64_t threshold);

private:
    std::vector<RecordStatItem*> items_;
};
