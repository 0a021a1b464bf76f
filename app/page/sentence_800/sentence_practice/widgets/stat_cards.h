#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QWidget>

class CustomText;

namespace sentence800 {
struct UserStat;
}  // namespace sentence800

// One statistic of the home page: a bordered card with the icon, the label and, when there is
// a help text, its help icon; below them the value in the number font with its unit, on one
// baseline.
class StatCard : public QWidget {
    Q_OBJECT
public:
    // `icon` is an asset path; an empty `helpText` shows no help icon.
    StatCard(const QString& label, const QString& value, const QString& unit, const QString& icon,
             const QString& helpText, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    const QString& helpText() const { return helpText_; }
    // The value and the unit as shown: "12句".
    QString figure() const;
    // Null without a help text.
    QWidget* helpIcon() const { return helpIcon_; }

private:
    QString label_;
    QString helpText_;
    CustomText* figure_;
    QWidget* helpIcon_ = nullptr;
};

// The four statistics of the learner, as whole numbers, in cards of equal width.
class StatCardsRow : public QWidget {
    Q_OBJECT
public:
    explicit StatCardsRow(const sentence800::UserStat& stat, QWidget* parent = nullptr);

    const std::vector<StatCard*>& cards() const { return cards_; }

    // The rule by which a sentence counts as mastered, with the score threshold in force.
    static QString masteredHelpText(int64_t threshold);

private:
    std::vector<StatCard*> cards_;
};
