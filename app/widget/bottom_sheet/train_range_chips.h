/*
 * Declares a chip row whose selection is driven from outside through an observed index.
 */
#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "framework/rx.h"

class CustomText;
class DecoratedBox;

// "训练范围" and one sideways-scrolling line of chips; the chip at `selectedSubType` is filled.
class TrainRangeChips : public QWidget {
    Q_OBJECT
public:
    // Sizes as they stand before the constructor passes them through setWidthPx.
    struct Look {
        qreal chipWidth;
        qreal chipHeight;
        qreal spacing;
    };

    TrainRangeChips(const QStringList& labels, Rx<int>& selectedSubType, Look look,
                    std::function<void(int index)> onTap, QWidget* parent = nullptr);

    int chipCount() const { return static_cast<int>(chips_.size()); }
    // Null for an index outside the row.
    QWidget* chip(int index) const { return chips_.value(index); }
    QString chipText(int index) const;
    int selectedIndex() const { return selected_; }

private:
    void select(int index);

    // The three lists run in parallel: one index means the same chip in each, so they must grow
    // together.
    QList<QWidget*> chips_;
    QList<DecoratedBox*> boxes_;
    QList<CustomText*> texts_;
    int selected_ = -1;
};
