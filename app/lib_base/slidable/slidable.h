#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include "lib_base/gesture/drag_velocity_tracker.h"
#include "lib_base/slidable/slidable_controller.h"

class QAbstractScrollArea;
class Slidable;

// The pane behind a row: `extentRatio` of the row's width when fully open, its buttons side by
// side in their flex shares.
struct ActionPaneOptions {
    qreal extentRatio = 0;
    QList<QWidget*> children;  // taken over by the pane
};

// The pane shown behind a row while it slides; its content enters from the row's edge
// together with the row. Answers the end gestures of its row's drags.
class ActionPane : public QWidget, public SlidableActionPane {
    Q_OBJECT
public:
    ActionPane(ActionPaneOptions options, Slidable* row);

    qreal extentRatio() const override { return extentRatio_; }
    qreal openThreshold() const { return extentRatio_ / 2; }
    qreal closeThreshold() const { return extentRatio_ / 2; }
    QWidget* content() const { return content_; }

    // Built behind the row (registered with its controller) or taken away.
    void setMounted(bool mounted);
    void answerEndGesture() override;
    // Lays the pane over the uncovered strip of a row of `rowSize`.
    void place(const QSize& rowSize);

private:
    void closeRow();

    Slidable* row_;
    qreal extentRatio_;
    QWidget* content_;
    QMetaObject::Connection gestureConnection_;
};

// A list row dragged sideways to uncover the action pane at its end. Rows stand alone: opening
// one leaves the others as they are. The row closes when its list scrolls.
class Slidable : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `child`; `controller` stays the caller's (none: the row makes its own).
    Slidable(QWidget* child, ActionPaneOptions endActionPane,
             SlidableController* controller = nullptr, QWidget* parent = nullptr);
    ~Slidable() override;

    // The controller of the nearest row holding `context`; none outside a row.
    static SlidableController* of(const QWidget* context);

    SlidableController* controller() const { return controller_; }
    // A new controller, or none for one of the row's own.
    void setController(SlidableController* controller);
    ActionPane* endActionPane() const { return pane_; }
    QWidget* child() const { return child_; }

    // As big as the row's content.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void attach(SlidableController* controller);
    void detach();
    void readSurroundings();
    void watchScrolling();
    void paneTypeChanged();
    void place();
    void startDrag();
    void updateDrag(const QPointF& position, quint64 timestamp);
    void endDrag(const QPointF& position, quint64 timestamp);

    QWidget* child_;
    ActionPane* pane_;
    SlidableController* controller_ = nullptr;
    bool ownsController_ = false;
    QList<QMetaObject::Connection> controllerConnections_;
    QPointer<QAbstractScrollArea> scrollable_;
    QList<QMetaObject::Connection> scrollConnections_;

    bool pressed_ = false;
    bool dragging_ = false;
    QPointF pressPosition_;
    QPointF startPosition_;
    QPointF lastPosition_;
    qreal dragExtent_ = 0;
    DragVelocityTracker velocity_;
};
