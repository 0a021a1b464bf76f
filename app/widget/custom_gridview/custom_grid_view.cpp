/*
 * Lays out widgets from a builder callback in a fixed number of columns. The constructor and a
 * changed item count both go through build, which throws away every cell and makes all of them
 * anew. Row count and cell lookup are derived from the same item and column counts that build
 * uses, so the three have to agree on the row-by-row order.
 */
#include "widget/custom_gridview/custom_grid_view.h"

#include <QGridLayout>
#include <algorithm>

#include "utils/clog.h"

CustomGridView::CustomGridView(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), itemCount_(options_.itemCount) {
    // Keeps the column count at least 1, because rowCount and itemAt divide by it.
    options_.crossAxisCount = std::max(1, options_.crossAxisCount);
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(qRound(options_.crossAxisSpacing));
    grid_->setVerticalSpacing(qRound(options_.mainAxisSpacing));
    grid_->setSizeConstraint(QLayout::SetMinimumSize);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    build();
}

void CustomGridView::setItemCount(int itemCount) {
    if (itemCount == itemCount_) {
        return;
    }
    itemCount_ = itemCount;
    build();
}

int CustomGridView::rowCount() const {
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and 0 items give none.
    return (itemCount_ + options_.crossAxisCount - 1) / options_.crossAxisCount;
}

// With 3 columns, index 5 is row 1, column 2. The pointer is valid only until the next rebuild,
// which deletes the widget.
QWidget* CustomGridView::itemAt(int index) const {
    if (index < 0 || index >= itemCount_) {
        return nullptr;
    }
    QLayoutItem* cell =
        grid_->itemAtPosition(index / options_.crossAxisCount, index % options_.crossAxisCount);
    return cell ? cell->widget() : nullptr;
}

void CustomGridView::build() {
    clog(QStringLiteral("CustomGridView itemCount: ") + QString::number(itemCount_));
    while (QLayoutItem* item = grid_->takeAt(0)) {
        // A layout item does not own its widget, so both are deleted.
        delete item->widget();
        delete item;
    }
    const int columns = options_.crossAxisCount;
    // Runs to the end of the last row, past the items: 7 items in 3 columns fill 9 cells, two of
    // them blank.
    for (int index = 0; index < rowCount() * columns; ++index) {
        QWidget* cell = index < itemCount_ && options_.itemBuilder
                            ? options_.itemBuilder(this, index)
                            : nullptr;
        if (!cell) {
            // An empty cell keeps its width.
            cell = new QWidget;
        }
        // Ignoring the width hint lets the equal column stretches alone decide the widths; the
        // vertical policy stays the item's own.
        cell->setSizePolicy(QSizePolicy::Ignored, cell->sizePolicy().verticalPolicy());
        grid_->addWidget(cell, index / columns, index % columns, Qt::AlignTop);
    }
    for (int column = 0; column < columns; ++column) {
        grid_->setColumnStretch(column, itemCount_ > 0 ? 1 : 0);
    }
}
