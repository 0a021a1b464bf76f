#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QWidget>

class CustomText;

// One total of the record page: a white bordered box with the value in the number font (and
// its unit on the same baseline), and under it the label with, when there is a tip, its help
// icon.
class RecordStatItem : public QWidget {
    Q_OBJECT
public:
    // An empty `helpTip` shows no help icon.
    RecordStatItem(const QString& value, const QString& unit, const QString& label,
                   const QString& helpTip = QString(), QWidget* parent = nullptr);

    // The value and the unit as shown.
    QString figure() const;
    QString label() const;
    // Null without a tip.
    QWidget* helpIcon() const { return helpIcon_; }

private:
    CustomText* figure_;
    CustomText* label_;
    QWidget* helpIcon_ = nullptr;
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
