#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "page/sentence_800/widgets/sentence_stat_item.h"

// One figure of the result page.
class ResultStatItem : public SentenceStatItem {
    Q_OBJECT
public:
    ResultStatItem(const QString& value, const QString& unit, const QString& label,
                   const QString& helpTip = QString(), QWidget* parent = nullptr);
};

// The last score, the mastery and the mastered sentences side by side.
class ResultStatsRow : public QWidget {
    Q_OBJECT
public:
    ResultStatsRow(const QString& lastScore, const QString& mastery, const QString& masteredCount,
                   QWidget* parent = nullptr);
    const std::vector<ResultStatItem*>& items() const { return items_; }

private:
    std::vector<ResultStatItem*> items_;
};
