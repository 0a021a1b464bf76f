#pragma once

#include <QScrollArea>

// How a scroll view answers the user's scrolling.
enum class ScrollPhysics {
    clamping,  // scrolls and stops at both ends, without bouncing
    never,     // lays the child out at full length but does not scroll
};

// A single-child scroll view that draws no scroll bar. Along its direction the child takes its
// natural length; across it, the view's extent.
class KXScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit KXScrollView(QWidget* child, Qt::Orientation scrollDirection = Qt::Vertical,
                          ScrollPhysics physics = ScrollPhysics::clamping,
                          QWidget* parent = nullptr);

    Qt::Orientation scrollDirection() const { return scrollDirection_; }
    ScrollPhysics physics() const { return physics_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitChild();

    Qt::Orientation scrollDirection_;
    ScrollPhysics physics_;
};
