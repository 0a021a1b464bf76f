/*
 * Keeps a child widget over its slot in scrolling content and holds it at a set offset once the
 * slot has moved above that. pinTo moves the child into the viewport; from then on scrolling,
 * viewport changes and the slot's own moves and resizes all lead to place. Before pinTo, place
 * just fills the slot with the child.
 */
#include "page/exam/machine_exam/machine_result/sticky_tab_bar_delegate.h"

#include <algorithm>

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>

void CustomBehavior::apply(QScrollArea& scrollView) {
    scrollView.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView.setFrameShape(QFrame::NoFrame);
    QScroller::grabGesture(scrollView.viewport(), QScroller::TouchGesture);
}

StickyTabBarDelegate::StickyTabBarDelegate(QWidget* child, qreal height, QWidget* parent)
    : QWidget(parent), child_(child), height_(height) {
    setFixedHeight(qRound(height));
    child_->setParent(this);
    child_->setGeometry(rect());
}

void StickyTabBarDelegate::pinTo(QScrollArea* scrollView, int top) {
    scrollView_ = scrollView;
    top_ = top;
    child_->setParent(scrollView->viewport());
    child_->show();
    scrollView->viewport()->installEventFilter(this);
    // Scrolling moves the content and not the slot within it, so moveEvent alone would miss it.
    connect(scrollView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &StickyTabBarDelegate::place);
    place();
}

QRect StickyTabBarDelegate::pinnedGeometry() const {
    return child_ ? child_->geometry() : QRect();
}

bool StickyTabBarDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void StickyTabBarDelegate::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    place();
}

void StickyTabBarDelegate::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void StickyTabBarDelegate::place() {
    if (!child_) {
        return;
    }
    if (!scrollView_) {
        child_->setGeometry(rect());
        return;
    }
    QWidget* viewport = scrollView_->viewport();
    // With `top_` 40, a slot at y 120 has the child at 120; scrolled 100 further, the slot is at
    // 20 and the child stays at 40.
    const QPoint slot = mapTo(viewport, QPoint(0, 0));
    child_->setGeometry(slot.x(), std::max(top_, slot.y()), width(), qRound(height_));
    child_->raise();
}
