/*
 * Lays out child widgets in wrapping rows. arrange() is the one layout pass: heightForWidth() runs
 * it only to measure and resizeEvent() to place, so both agree on the row breaks.
 */
#include "widget/text/flow_box.h"

#include <algorithm>

FlowBox::FlowBox(int spacing, int runSpacing, QWidget* parent)
    : QWidget(parent), spacing_(spacing), runSpacing_(runSpacing) {}

void FlowBox::add(QWidget* view) {
    view->setParent(this);
    views_.append(view);
    hints_.append(view->sizeHint());
}

int FlowBox::heightForWidth(int width) const {
    return arrange(width, false);
}

QSize FlowBox::sizeHint() const {
    // The hint is as wide as the widest view: widths 30 and 50 give 50, hence two rows.
    int widest = 0;
    for (const QSize& hint : hints_) {
        widest = std::max(widest, hint.width());
    }
    return {widest, heightForWidth(widest)};
}

void FlowBox::resizeEvent(QResizeEvent*) {
    arrange(width(), true);
}

int FlowBox::arrange(int width, bool place) const {
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (qsizetype i = 0; i < views_.size(); ++i) {
        const QSize hint = hints_[i];
        // The first view of a row is never wrapped, even when wider than the box.
        if (x > 0 && x + hint.width() > width) {
            x = 0;
            y += rowHeight + runSpacing_;
            rowHeight = 0;
        }
        if (place) {
            views_[i]->setGeometry(x, y, hint.width(), hint.height());
        }
        x += hint.width() + spacing_;
        rowHeight = std::max(rowHeight, hint.height());
    }
    return views_.isEmpty() ? 0 : y + rowHeight;
}
