/*
 * A list row whose child slides sideways to uncover a pane of action buttons at its end edge.
 * Mouse drags on Slidable are turned into a ratio on a SlidableController, whose change signals
 * lead back to place(), which positions the child and the pane. On release the row dispatches an
 * end gesture, and the mounted ActionPane answers it by opening or closing. The row either owns a
 * controller it made or borrows the caller's, and attach and detach keep connections and pane
 * registration in step with it. Scrolling an enclosing area closes an open row.
 */
#include "lib_base/slidable/slidable.h"

#include <cmath>

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>

#include "lib_base/slidable/slidable_action.h"

namespace {

// Movement before a press becomes a drag.
constexpr qreal kSlidableDragSlop = 2;
// Slower releases count as still.
constexpr qreal kSlidableMinFlingVelocity = 50;

// The comparisons count as 0 or 1, so 3.5 gives 1, -3.5 gives -1 and 0 gives 0.
int slidableSign(qreal value) {
    return (value > 0) - (value < 0);
}

}  // namespace

ActionPane::ActionPane(ActionPaneOptions options, Slidable* row)
    : QWidget(row), row_(row), extentRatio_(options.extentRatio), content_(new QWidget(this)) {
    auto* buttons = new QHBoxLayout(content_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    for (QWidget* child : options.children) {
        const auto* action = qobject_cast<CustomSlidableAction*>(child);
        // Children of another type are shown too, with a share of 1, but they have no
        // closeRequested to close the row with.
        buttons->addWidget(child, action ? action->flex() : 1);
        if (action) {
            connect(action, &CustomSlidableAction::closeRequested, this, &ActionPane::closeRow);
        }
    }
    // Hidden explicitly, so that showing the row does not show the pane; paneTypeChanged decides
    // when it appears.
    hide();
}

void ActionPane::closeRow() {
    if (SlidableController* controller = row_->controller()) {
        controller->close();
    }
}

void ActionPane::setMounted(bool mounted) {
    SlidableController* controller = row_->controller();
    // Dropping the old connection first keeps a second mount from answering each gesture twice.
    QObject::disconnect(gestureConnection_);
    if (!controller) {
        return;
    }
    if (!mounted) {
        controller->unregisterActionPane(this);
        return;
    }
    gestureConnection_ =
        connect(controller, &SlidableController::endGestureChanged, this, [this, controller] {
            // The controller may have another pane registered by now; only the registered one may
            // answer.
            if (controller->actionPaneConfigurator() == this) {
                answerEndGesture();
            }
        });
    controller->registerActionPane(this);
}

// A fling that opens needs just a threshold within the pane's extent, and a closing fling always
// closes. A still release is judged by position: with both thresholds at 0.2, a release at exactly
// 0.2 opens after a move in the opening direction and closes after the other, as one test includes
// the limit and the other does not.
void ActionPane::answerEndGesture() {
    SlidableController* controller = row_->controller();
    const std::optional<EndGesture>& gesture = controller->endGesture();
    if (!gesture) {
        return;
    }
    const qreal p = controller->animationValue();
    bool open = false;
    switch (gesture->kind) {
        case EndGesture::Kind::opening:
            open = openThreshold() <= extentRatio_;
            break;
        case EndGesture::Kind::still:
            open = gesture->direction == GestureDirection::opening ? p >= openThreshold()
                                                                   : p > closeThreshold();
            break;
        case EndGesture::Kind::closing:
            break;
    }
    if (open) {
        controller->openCurrentActionPane();
    } else {
        controller->close();
    }
}

// Worked example: width 400, extent 0.5, ratio -0.25, direction -1, animation value 0.25. The row
// has uncovered 100 at the right, so the strip runs from 300 to 400. The full pane is 200 wide
// with its left at 200; it has half entered, so the content starts at 200 + 200 * 0.5 = 300, flush
// with the child's edge.
void ActionPane::place(const QSize& rowSize) {
    const SlidableController* controller = row_->controller();
    const qreal width = rowSize.width();
    const qreal uncovered = controller->ratio() * width;
    const QRectF strip = uncovered >= 0
                             ? QRectF(0, 0, uncovered, rowSize.height())
                             : QRectF(width + uncovered, 0, -uncovered, rowSize.height());
    // The pane sits at the edge the row leaves; its content enters with the row.
    const int alignX = -controller->direction();
    const qreal paneWidth = extentRatio_ * width;
    const qreal paneLeft = alignX > 0 ? width - paneWidth : 0;
    // Capped at 1, so the content stops at its final place when the row is dragged beyond the
    // extent. An extent of 0 counts as fully entered, which avoids dividing by zero.
    const qreal entered =
        extentRatio_ > 0 ? std::min(controller->animationValue() / extentRatio_, 1.0) : 1.0;
    const qreal contentLeft = paneLeft + alignX * paneWidth * (1 - entered);
    setGeometry(strip.toRect());
    // The content is a child of the strip, so its position is made relative to it, and the strip
    // clips what has not entered yet.
    content_->setGeometry(qRound(contentLeft - strip.left()), 0, qRound(paneWidth),
                          rowSize.height());
}

Slidable::Slidable(QWidget* child, ActionPaneOptions endActionPane, SlidableController* controller,
                   QWidget* parent)
    : QWidget(parent), child_(child), pane_(new ActionPane(std::move(endActionPane), this)) {
    child_->setParent(this);
    // The pane must exist by now, since attaching reads its extent.
    attach(controller);
    place();
}

Slidable::~Slidable() {
    // Runs while the pane still exists, so a borrowed controller that outlives the row is not left
    // with a registered pane that is gone.
    detach();
}

SlidableController* Slidable::of(const QWidget* context) {
    for (const QWidget* widget = context; widget; widget = widget->parentWidget()) {
        if (const auto* row = qobject_cast<const Slidable*>(widget)) {
            return row->controller();
        }
    }
    return nullptr;
}

QSize Slidable::sizeHint() const {
    // A child given a fixed size may hint at less, so its set minimum counts as well. The pane has
    // no say in the row's size.
    return child_->sizeHint().expandedTo(child_->minimumSize());
}

QSize Slidable::minimumSizeHint() const {
    return child_->minimumSizeHint().expandedTo(child_->minimumSize());
}

void Slidable::setController(SlidableController* controller) {
    // Null does not match here, so passing null replaces even the row's own controller with a
    // fresh one.
    if (controller && controller == controller_) {
        return;
    }
    detach();
    attach(controller);
    place();
}

void Slidable::attach(SlidableController* controller) {
    ownsController_ = controller == nullptr;
    controller_ = controller ? controller : new SlidableController(this);
    // Done before connecting, so signals these setters may send do not reach a row that is half
    // set up.
    readSurroundings();
    controllerConnections_ = {
        connect(controller_, &SlidableController::animationValueChanged, this, &Slidable::place),
        connect(controller_, &SlidableController::directionChanged, this, &Slidable::place),
        // The pane is built behind the row in a later turn, as a rebuild would.
        connect(controller_, &SlidableController::actionPaneTypeChanged, this,
                &Slidable::paneTypeChanged, Qt::QueuedConnection),
    };
    // A borrowed controller may already show the end pane, and the connections only report later
    // changes.
    paneTypeChanged();
}

void Slidable::detach() {
    // The order matters: connections go first so the steps below do not call back into the row,
    // then the pane is unmounted while controller_ is still set, because setMounted reads it
    // through the row. Only a controller the row made is deleted.
    for (const QMetaObject::Connection& connection : controllerConnections_) {
        disconnect(connection);
    }
    controllerConnections_.clear();
    if (!controller_) {
        return;
    }
    pane_->setMounted(false);
    if (ownsController_) {
        delete controller_;
    }
    controller_ = nullptr;
}

void Slidable::readSurroundings() {
    controller_->setIsLeftToRight(layoutDirection() == Qt::LeftToRight);
    // The row has a pane at its end only, so sliding towards a start pane is turned off.
    controller_->setStartActionPaneEnabled(false);
    controller_->setEndActionPaneExtentRatio(pane_->extentRatio());
}

// Finds the nearest scroll area above the row. An unchanged area returns early, so repeated calls
// do not stack up connections.
void Slidable::watchScrolling() {
    QAbstractScrollArea* area = nullptr;
    for (QWidget* widget = parentWidget(); widget && !area; widget = widget->parentWidget()) {
        area = qobject_cast<QAbstractScrollArea*>(widget);
    }
    if (area == scrollable_) {
        return;
    }
    for (const QMetaObject::Connection& connection : scrollConnections_) {
        disconnect(connection);
    }
    scrollConnections_.clear();
    scrollable_ = area;
    if (!area) {
        return;
    }
    auto closeOnScroll = [this] {
        // Rows that are closed or already closing are left alone, so a run of scroll steps asks
        // for one close.
        if (controller_ && !controller_->isClosing() && controller_->animationValue() > 0) {
            controller_->close();
        }
    };
    scrollConnections_ = {
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, closeOnScroll),
        connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, closeOnScroll),
    };
}

void Slidable::paneTypeChanged() {
    const bool endShown = controller_->actionPaneType() == ActionPaneType::end;
    // Compared with what the controller has registered, so repeated calls neither register nor
    // unregister the pane twice.
    if (endShown != (controller_->actionPaneConfigurator() == pane_)) {
        pane_->setMounted(endShown);
    }
    pane_->setVisible(endShown);
    place();
}

void Slidable::place() {
    if (!controller_) {
        return;
    }
    // With width 400, direction -1 and animation value 0.25 the child moves to -100. Its size
    // stays that of the row.
    const qreal shift = controller_->direction() * controller_->animationValue() * width();
    child_->setGeometry(qRound(shift), 0, width(), height());
    if (pane_->isVisible()) {
        pane_->place(size());
        // The pane has to stay behind the child, which covers it until it slides away.
        pane_->lower();
    }
}

bool Slidable::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ParentChange:
        // A parent change reaches only the widget that was moved, so a row whose ancestor was
        // moved into a scroll area looks again when it is shown.
        case QEvent::Show:
            watchScrolling();
            break;
        case QEvent::LayoutDirectionChange:
            if (controller_) {
                readSurroundings();
            }
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void Slidable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void Slidable::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    dragging_ = false;
    pressPosition_ = event->position();
    event->accept();
}

void Slidable::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!pressed_) {
        return;
    }
    if (!dragging_) {
        // Only sideways movement counts, and it must exceed the slop: 2 is still a press, 3 starts
        // a drag.
        if (std::abs(event->position().x() - pressPosition_.x()) <= kSlidableDragSlop) {
            return;
        }
        dragging_ = true;
        startDrag();
    }
    updateDrag(event->position(), event->timestamp());
}

void Slidable::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A press without a drag dispatches no gesture, so a plain click leaves the row where it is.
    if (pressed_ && dragging_) {
        endDrag(event->position(), event->timestamp());
    }
    pressed_ = false;
    dragging_ = false;
}

void Slidable::startDrag() {
    // The drag starts where the pointer went down.
    startPosition_ = pressPosition_;
    // Starting from the press point means the first update includes the movement spent on the
    // slop, and the row does not lag behind the pointer.
    lastPosition_ = pressPosition_;
    velocity_.clear();
    // Rebuilds the extent from where the row stands now, as it may have moved since the last drag,
    // and keeps the old side. Width 400, last extent -80, ratio -0.25 and direction -1 give -1 *
    // 400 * -0.25 * -1 = -100.
    dragExtent_ =
        slidableSign(dragExtent_) * width() * controller_->ratio() * controller_->direction();
}

void Slidable::updateDrag(const QPointF& position, quint64 timestamp) {
    dragExtent_ += position.x() - lastPosition_.x();
    lastPosition_ = position;
    velocity_.addSample(position.x(), timestamp);
    // A row without width has no ratio, and the division must not run.
    if (width() > 0) {
        controller_->setRatio(dragExtent_ / width());
    }
}

void Slidable::endDrag(const QPointF& position, quint64 timestamp) {
    if (position.x() != lastPosition_.x()) {
        updateDrag(position, timestamp);
    } else {
        // The position has already been counted, but the sample still records the time the pointer
        // rested before release.
        velocity_.addSample(position.x(), timestamp);
    }
    // Judged by the net move since the press, not the last step: 30 to the right and then 10 back
    // is still +20. No net move counts as opening.
    const GestureDirection direction = lastPosition_.x() - startPosition_.x() >= 0
                                           ? GestureDirection::opening
                                           : GestureDirection::closing;
    controller_->dispatchEndGesture(velocity_.velocity(kSlidableMinFlingVelocity), direction);
}
