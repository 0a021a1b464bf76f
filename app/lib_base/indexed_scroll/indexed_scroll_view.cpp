/*
 * Wraps the child in a padded container, scrolls it, and centres an item that it looks up by
 * object name. A controller merely forwards to the strip that last attached itself in its
 * constructor, and its guarded pointer turns null once that strip is destroyed.
 */
#include "lib_base/indexed_scroll/indexed_scroll_view.h"

#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

QWidget* indexedScrollPadded(QWidget* child, const QMargins& padding) {
    auto* padded = new QWidget();
    auto* layout = new QVBoxLayout(padded);
    layout->setContentsMargins(padding);
    layout->addWidget(child);
    return padded;
}

}  // namespace

void IndexedScrollController::scrollToIndex(int index) {
    if (view_) {
        view_->scrollToIndex(index);
    }
}

IndexedScrollView::IndexedScrollView(Options options, QWidget* child, QWidget* parent)
    : KXScrollView(indexedScrollPadded(child, options.padding), options.scrollDirection,
                   ScrollPhysics::clamping, parent),
      itemKeys_(std::move(options.itemKeys)) {
    if (options.controller) {
        options.controller->view_ = this;
    }
}

int IndexedScrollView::scrollOffset() const {
    return scrollDirection() == Qt::Horizontal ? horizontalScrollBar()->value()
                                               : verticalScrollBar()->value();
}

void IndexedScrollView::scrollToIndex(int index) {
    if (index < 0 || index >= itemKeys_.size()) {
        throw std::out_of_range("Index out of range: " + std::to_string(index));
    }
    // The search covers all descendants but yields a single view, so a key should be unique within
    // the child.
    QWidget* item = widget()->findChild<QWidget*>(itemKeys_.at(index));
    if (!item) {
        throw std::logic_error("Item with index " + std::to_string(index) + " is not mounted");
    }
    // Measured against the strip's visible area, so a strip anywhere in the window centres alike.
    const bool horizontal = scrollDirection() == Qt::Horizontal;
    // This position already includes the current scrolling, which is why the bar's value is added
    // back below.
    const QPoint at = item->mapTo(viewport(), QPoint(0, 0));
    const qreal start = horizontal ? at.x() : at.y();
    const qreal extent = horizontal ? viewport()->width() : viewport()->height();
    const qreal itemExtent = horizontal ? item->width() : item->height();
    QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    // At value 100 with a viewport of 300, an item starting at 250 and 60 wide gives 100 + 250 -
    // 150 + 30 = 230; items near either end stop at the limit instead of centring.
    const int target = int(std::lround(bar->value() + start - extent / 2 + itemExtent / 2));
    bar->setValue(std::clamp(target, 0, bar->maximum()));
}
