/*
 * Groups items into rows by their spans and lays them out as a grid whose height follows from its
 * width. The widget checks its options, builds its children and adds them to a private layout in
 * index order. That layout computes the rows once, at construction, as indexes into its item list,
 * so the list must hold an item for each index before anything is arranged. Measuring and placing
 * run through the same pass, which keeps the reported height and the placed rows in step.
 */
#include "lib_base/grid/custom_cross_grid_view.h"

#include <QLayout>
#include <QWidgetItem>
#include <algorithm>
#include <cmath>
#include <stdexcept>

std::vector<std::vector<int>> crossGridRows(int crossAxisCount, const QMap<int, int>& spanMap,
                                            int itemCount) {
    std::vector<std::vector<int>> rows;
    std::vector<int> current;
    int filled = 0;
    for (int index = 0; index < itemCount; ++index) {
        const int span = spanMap.value(index, 1);
        // With 3 columns and four items of which item 1 spans 3, item 0 leaves too little room, so
        // the rows become {0}, {1} and {2, 3}.
        if (filled + span > crossAxisCount) {
            rows.push_back(std::move(current));
            current.clear();
            filled = 0;
        }
        current.push_back(index);
        filled += span;
        if (filled >= crossAxisCount || index == itemCount - 1) {
            rows.push_back(std::move(current));
            current.clear();
            filled = 0;
        }
    }
    return rows;
}

namespace {

// Places the grid's items; the rows depend only on the spans, the widths on the offered width.
class CrossGridLayout : public QLayout {
public:
    explicit CrossGridLayout(const CustomCrossGridView::Options& options)
        : count_(options.crossAxisCount),
          columnGap_(options.crossAxisSpacing),
          rowGap_(options.mainAxisSpacing),
          spans_(options.spanMap),
          rows_(crossGridRows(options.crossAxisCount, options.spanMap, options.itemCount)) {
        setContentsMargins(0, 0, 0, 0);
    }
    // Deletes the layout items only; the widgets they wrap are children of the grid and go with
    // it.
    ~CrossGridLayout() override { qDeleteAll(items_); }

    void addItem(QLayoutItem* item) override { items_.append(item); }
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override {
        return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override {
        int widest = 0;
        for (QLayoutItem* item : items_) {
            widest = std::max(widest, item->sizeHint().width());
        }
        // Each column is given the widest item's hint, whatever that item spans: a widest hint of
        // 100 in 3 columns with gaps of 10 asks for 320.
        const int width = int(std::ceil(widest * count_ + columnGap_ * (count_ - 1)));
        return {width, heightForWidth(width)};
    }
    // Sets no lower limit, so a parent may make the grid narrower than its hint; the cells shrink
    // with it.
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    // A width of 320 with 3 columns and gaps of 10 gives cells of 100; an item spanning 2 is then
    // 210 wide, as it also covers the gap between its cells.
    qreal cellWidth(int width) const { return (width - (count_ - 1) * columnGap_) / count_; }

    static int itemHeight(QLayoutItem* item, int width) {
        return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    }

    // Lays the rows out from the top of `rect`; gives the height they take.
    int arrange(const QRect& rect, bool place) const {
        const qreal cell = cellWidth(rect.width());
        qreal y = rect.top();
        for (size_t row = 0; row < rows_.size(); ++row) {
            std::vector<QRectF> boxes;
            qreal x = rect.left();
            int height = 0;
            for (int index : rows_[row]) {
                const int span = spans_.value(index, 1);
                const qreal width = cell * span + columnGap_ * (span - 1);
                const int h = itemHeight(items_.at(index), int(std::lround(width)));
                boxes.emplace_back(x, 0, width, h);
                height = std::max(height, h);
                x += width + columnGap_;
            }
            // Placing has to wait until the whole row is measured, because each item is centred
            // vertically on the row's tallest: a height of 40 in a row of 60 starts 10 down.
            if (place) {
                for (size_t i = 0; i < boxes.size(); ++i) {
                    const QRectF& box = boxes[i];
                    const qreal top = y + (height - box.height()) / 2;
                    // Both edges are rounded rather than the width, so rounding errors do not add
                    // up along the row: 100 split over 3 columns without gaps gives edges at 0,
                    // 33, 67 and 100.
                    const int left = int(std::lround(box.left()));
                    items_.at(rows_[row][i])
                        ->setGeometry(QRect(left, int(std::lround(top)),
                                            int(std::lround(box.right())) - left,
                                            int(box.height())));
                }
            }
            y += height;
            if (row + 1 < rows_.size()) {
                y += rowGap_;
            }
        }
        return int(std::ceil(y - rect.top()));
    }

    int count_;
    qreal columnGap_;
    qreal rowGap_;
    QMap<int, int> spans_;
    std::vector<std::vector<int>> rows_;
    QList<QLayoutItem*> items_;
};

}  // namespace

CustomCrossGridView::CustomCrossGridView(Options options, QWidget* parent) : QWidget(parent) {
    // Checked before the layout exists, since the cell width divides by this count.
    if (options.crossAxisCount < 1) {
        throw std::invalid_argument("CustomCrossGridView: crossAxisCount must be at least 1");
    }
    if (options.itemCount > 0 && !options.itemBuilder) {
        throw std::invalid_argument("CustomCrossGridView: an itemBuilder is required");
    }
    auto* layout = new CrossGridLayout(options);
    setLayout(layout);
    for (int index = 0; index < options.itemCount; ++index) {
        QWidget* child = options.itemBuilder(index);
        if (!child) {
            throw std::invalid_argument("CustomCrossGridView: the itemBuilder gave no view");
        }
        // Adding a bare item to the layout does not reparent its widget, so the grid takes the
        // child over here.
        child->setParent(this);
        items_.append(child);
        layout->addItem(new QWidgetItem(child));
    }
}

QWidget* CustomCrossGridView::item(int index) const {
    return items_.value(index);
}
