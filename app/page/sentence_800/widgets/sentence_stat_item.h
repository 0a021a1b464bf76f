#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class CustomText;
class SentenceHelpIcon;

// One figure of the result and record pages: a white bordered box with the value in the number
// font (its unit on the same baseline), and under it the label with, when a tip is given, its
// help icon. The two pages size it apart.
class SentenceStatItem : public QWidget {
    Q_OBJECT
public:
    // Design units.
    struct Look {
        qreal valueSize = 24;
        qreal unitSize = 14;
        qreal labelGap = 1;  // between the value and the label
        qreal radius = 10;
    };

    // An empty `helpTip` shows no help icon.
    SentenceStatItem(const QString& value, const QString& unit, const QString& label,
                     const QString& helpTip, const Look& look, QWidget* parent = nullptr);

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

// Lays `items` out side by side in `row`, sharing its width, 8 design units apart.
void layOutStatItems(QWidget* row, const QList<QWidget*>& items);
