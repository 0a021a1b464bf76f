/*
 * Places items in rows that wrap at the available width. Measuring and placing share arrange(), so
 * the height reported for a width matches the rows later set for it.
 */
#include "lib_base/widgets/wrap_layout.h"

#include <algorithm>

#include <QPair>

WrapLayout::WrapLayout(int spacing, int runSpacing, QWidget* parent)
    : QLayout(parent), spacing_(spacing), runSpacing_(runSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout() {
    // The layout owns its items; takeAt() returns null once the list is empty, which ends the
    // loop.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void WrapLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* WrapLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int WrapLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize WrapLayout::sizeHint() const {
    return minimumSize();
}

// Wide enough for the widest single item, since the others can wrap below it.
QSize WrapLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void WrapLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrapLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    // The items of the line being filled, placed once the line is complete.
    QList<QPair<QLayoutItem*, QRect>> line;
    const auto placeLine = [&] {
        // QRect::right() is the last pixel inside, hence the + 1. A row using 90 of 100 pixels
        // shifts by 5 when centred.
        const int used = line.isEmpty() ? 0 : line.last().second.right() + 1 - area.x();
        const int shift = centreRuns_ ? std::max(0, (area.width() - used) / 2) : 0;
        for (const auto& [item, at] : line) {
            item->setGeometry(at.translated(shift, 0));
        }
        line.clear();
    };
    for (QLayoutItem* item : items_) {
        const QSize size = item->sizeHint();
        // Three items 40 wide with a gap of 10 in 100 pixels start at 0 and 50; the third would
        // end at 140 and wraps. The first item of a row stays there even when it is too wide.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            placeLine();
            x = area.x();
            y += lineHeight + runSpacing_;
            lineHeight = 0;
        }
        if (place) {
            line.append({item, QRect(QPoint(x, y), size)});
        }
        x += size.width() + spacing_;
        lineHeight = std::max(lineHeight, size.height());
    }
    // The loop places a row only when the next one starts, so the last is still waiting. When
    // measuring, the list is empty and nothing moves.
    placeLine();
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}
