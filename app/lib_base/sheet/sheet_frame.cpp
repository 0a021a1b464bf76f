/*
 * Holds what bottom sheets share: their outline, the search for the navigator to open on, their
 * route settings and a frame that closes on a downward drag. The frame compares only where the
 * pointer was pressed and released and does not move the sheet in between.
 */
#include "lib_base/sheet/sheet_frame.h"

#include <QMouseEvent>

#include "lib_base/route/navigator.h"

namespace {

constexpr qreal kSheetDragCloseShare = 0.5;
constexpr QRgb kSheetBarrierColor = 0x8A000000;  // black at 54 %

}  // namespace

QPainterPath sheetTopRoundedPath(const QRectF& box, qreal radius) {
    QPainterPath path;
    path.moveTo(box.bottomLeft());
    path.lineTo(box.left(), box.top() + radius);
    // Qt measures arc angles counter-clockwise from three o'clock, so 180 with a sweep of -90 runs
    // clockwise from the left side to the top. The second arc goes on from 90 to the right side.
    path.arcTo(QRectF(box.left(), box.top(), 2 * radius, 2 * radius), 180, -90);
    path.lineTo(box.right() - radius, box.top());
    path.arcTo(QRectF(box.right() - 2 * radius, box.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(box.bottomRight());
    path.closeSubpath();
    return path;
}

// The search starts at the context itself, so a navigator passed in is its own answer; a null
// context gives null.
Navigator* sheetEnclosingNavigator(QWidget* context) {
    for (QWidget* widget = context; widget; widget = widget->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(widget)) {
            return navigator;
        }
    }
    return nullptr;
}

PopupRouteOptions bottomSheetRouteOptions(bool dismissible) {
    PopupRouteOptions options;
    options.barrierColor = QColor::fromRgba(kSheetBarrierColor);
    options.barrierDismissible = dismissible;
    options.transition = PopupTransition::slideFromBottom;
    options.transitionDuration = std::chrono::milliseconds(250);
    options.reverseTransitionDuration = std::chrono::milliseconds(200);
    options.placement = PopupRoute::aligned(Qt::AlignBottom | Qt::AlignHCenter, true);
    return options;
}

SheetFrame::SheetFrame(bool enableDrag, QWidget* parent)
    : QWidget(parent), enableDrag_(enableDrag) {}

void SheetFrame::mousePressEvent(QMouseEvent* event) {
    // Screen coordinates keep the distance right even if the sheet moves between press and
    // release.
    dragStartY_ = event->globalPosition().y();
    event->accept();
}

void SheetFrame::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const qreal dragged = event->globalPosition().y() - dragStartY_;
    // A sheet 480 high closes only when dragged down more than 240; exactly 240 does not, and an
    // upward drag gives a negative distance.
    if (enableDrag_ && dragged > height() * kSheetDragCloseShare) {
        Route::popIfCurrent(this);
    }
}
