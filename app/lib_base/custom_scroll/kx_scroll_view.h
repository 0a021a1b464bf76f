#pragma once

#include <QScrollArea>

// How a scroll view answers the user's scrolling.
enum class ScrollPhysics {
    clamping,  // scrolls and stops at both ends, without bouncing
    never,     // lays the child out at full length but does not scroll
};

// A single-child scroll view that draws no scroll bar. Along its direction the child takes its
// natural length, or at least the view's own when it fills the viewport; across it, the view's
// extent.
class KXScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit KXScrollView(QWidget* child, Qt::Orientation scrollDirection = Qt::Vertical,
                          ScrollPhysics physics = ScrollPhysics::clamping,
                          QWidget* parent = nullptr);

    Qt::Orientation scrollDirection() const { return scrollDirection_; }
    ScrollPhysics physics() const { return physics_; }
    // A child that fills the viewport is never shorter than the view, so its layout can stretch a
    // section to the view's end; it still scrolls once its natural length is longer.
    bool fillsViewport() const { return fillsViewport_; }
    void setFillsViewport(bool fills);
    // Shows `child` in place of the current child at the same vertical offset. The old child is
    // hidden now and deleted on the next turn of the event loop: the tap that rebuilt the column
    // may be inside it. `fillBackground` keeps the window colour QScrollArea gives a new child.
    void replaceChild(QWidget* child, bool fillBackground = true);

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitChild();

    Qt::Orientation scrollDirection_;
    ScrollPhysics physics_;
    bool fillsViewport_ = false;
};
