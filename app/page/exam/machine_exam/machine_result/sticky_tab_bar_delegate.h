#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;

// The result pages' scroll behaviour: always scrollable, without scroll bars, and dragged by
// touch with the platform's kinetic scrolling.
class CustomBehavior {
public:
    static void apply(QScrollArea& scrollView);
};

// The slot of a pinned header inside a scroll view's content: `child` shows over the slot and,
// once the content has scrolled past it, stays at the top of the view while the rest scrolls
// under it.
class StickyTabBarDelegate : public QWidget {
    Q_OBJECT
public:
    StickyTabBarDelegate(QWidget* child, qreal height, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    qreal height() const { return height_; }
    // Lifts the child over `scrollView`, pinned `top` below the view's top (under the headers
    // pinned before it); the slot must lie in its content.
    void pinTo(QScrollArea* scrollView, int top = 0);
    // Where the child stands now, in the scroll view's viewport.
    QRect pinnedGeometry() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QPointer<QWidget> child_;
    qreal height_;
    QPointer<QScrollArea> scrollView_;
    int top_ = 0;
};
