#pragma once

#include <vector>

#include <QString>
#include <QWidget>

class CustomText;
class SentenceHelpIcon;

// One figure of the result page: the value in "Din" with its unit, the label under it and, when a
// tip is given, the help icon after the label.
class ResultStatItem : public QWidget {
    Q_OBJECT
public:
    ResultStatItem(const QString& value, const QString& unit, const QString& label,
                   const QString& helpTip = QString(), QWidget* parent = nullptr);
    // The value and the unit as shown.
    QString figure() const;
    QString label() const;
    // None without a tip.
    SentenceHelpIcon* helpIcon() const { return helpIcon_; }

private:
    CustomText* figure_;
    CustomText* label_;
    SentenceHelpIcon* helpIcon_ = nullptr;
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
