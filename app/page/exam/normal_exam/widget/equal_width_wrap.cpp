/*
 * Lays the items out in a grid of equally stretched columns and folds it by hiding widgets. Hidden
 * items keep their cells, so unfolding needs no new layout.
 */
#include "page/exam/normal_exam/widget/equal_width_wrap.h"

#include <algorithm>

#include <QGridLayout>

EqualWidthWrap::EqualWidthWrap(const QList<QWidget*>& items, Options options, QWidget* parent)
    : QWidget(parent), items_(items), options_(options), grid_(new QGridLayout(this)) {
    // At least one column, since the cell positions divide by this number.
    options_.columns = std::max(1, options_.columns);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(options_.spacing);
    grid_->setVerticalSpacing(options_.runSpacing);
    for (int column = 0; column < options_.columns; ++column) {
        grid_->setColumnStretch(column, 1);
    }
    for (int i = 0; i < items_.size(); ++i) {
        QWidget* item = items_[i];
        // The cells share the width whatever their items would like.
        item->setSizePolicy(QSizePolicy::Ignored, item->sizePolicy().verticalPolicy());
        // With 3 columns, item 4 lands in row 1, column 1.
        grid_->addWidget(item, i / options_.columns, i % options_.columns);
    }
    setFolded(options_.folded);
}

void EqualWidthWrap::setFolded(bool folded) {
    options_.folded = folded;
    for (int i = 0; i < items_.size(); ++i) {
        items_[i]->setVisible(!folded || i < options_.columns);
    }
}

QList<QWidget*> EqualWidthWrap::visibleItems() const {
    QList<QWidget*> shown;
    for (QWidget* item : items_) {
        // isHidden() reads the item's own flag, so the answer holds even before the wrap is on
        // screen.
        if (!item->isHidden()) {
            shown.append(item);
        }
    }
    return shown;
}
