/*
 * Dims a window with a mask that leaves a rounded hole around one widget and sets a guide beside
 * it until a tap. Free functions do the geometry: the target grows into the hole, the hole gives
 * distances from window edges, and those become the guide's rectangle. show maps the target into
 * window coordinates and creates the overlay, which places the guide again when the window
 * resizes. _overlayEntry is the shared state; show clears it through remove first, so two overlays
 * never stand together.
 */
#include "base/highlight_overlay_utils.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPromise>
#include <chrono>
#include <memory>

#include "framework/delay_scheduler.h"
#include "generated/json/base/dart_number.h"
#include "utils/console_print.h"

namespace {

QString guideEdgeText(const std::optional<qreal>& edge) {
    return edge ? dart::doubleToString(*edge) : QStringLiteral("null");
}

}  // namespace

// A target from (100, 50) to (180, 90) with margin 6 gives a hole from (94, 44) to (186, 96).
QRectF highlightHole(const QRectF& target, qreal margin) {
    return target.adjusted(-margin, -margin, margin, margin);
}

GuidePlacement guidePlacement(const QRectF& hole, const QSizeF& window,
                              GuideVerticalPosition position, GuideHorizontalAlign align,
                              qreal spacing) {
    GuidePlacement placement;
    if (position == GuideVerticalPosition::top) {
        // Measured from the window's bottom because the guide's height is not known here. Window
        // height 600, hole top 200 and spacing 10 give 410; guideRect then puts a guide 50 high at
        // y = 600 - 410 - 50 = 140, so it ends at 190, 10 above the hole.
        placement.bottom = window.height() - hole.top() + spacing;
    } else {
        placement.top = hole.bottom() + spacing;
    }
    switch (align) {
        case GuideHorizontalAlign::left:
            placement.left = hole.left();
            break;
        case GuideHorizontalAlign::center:
            // Centres a guide that is 200 wide: a hole centre at 350 gives left 250, and the guide
            // spans 250 to 450.
            placement.left = hole.center().x() - 100;
            break;
        case GuideHorizontalAlign::right:
            placement.right = window.width() - hole.right();
            break;
    }
    return placement;
}

// The guide's own size shifts it only on an axis measured from the right or bottom edge; if both
// edges of an axis were set, left and top would win.
QRectF guideRect(const GuidePlacement& placement, const QSizeF& window, const QSizeF& size) {
    const qreal x = placement.left ? *placement.left
                                   : window.width() - placement.right.value_or(0) - size.width();
    const qreal y = placement.top ? *placement.top
                                  : window.height() - placement.bottom.value_or(0) - size.height();
    return {QPointF(x, y), size};
}

QStringList guidePlacementLines(const QRectF& hole, GuideVerticalPosition position,
                                GuideHorizontalAlign align, const GuidePlacement& placement) {
    const QString holeText =
        QStringLiteral("Rect.fromLTRB(%1, %2, %3, %4)")
            .arg(dart::doubleToString(hole.left()), dart::doubleToString(hole.top()),
                 dart::doubleToString(hole.right()), dart::doubleToString(hole.bottom()));
    return {QStringLiteral("🎯 显示引导组件"), QStringLiteral("   目标区域: ") + holeText,
            QStringLiteral("   垂直位置: ") + (position == GuideVerticalPosition::top
                                                   ? QStringLiteral("上方")
                                                   : QStringLiteral("下方")),
            QStringLiteral("   水平对齐: ") + toString(align),
            QStringLiteral("   计算位置: left=%1, top=%2, right=%3, bottom=%4")
                .arg(guideEdgeText(placement.left), guideEdgeText(placement.top),
                     guideEdgeText(placement.right), guideEdgeText(placement.bottom))};
}

HighlightOverlayWidget::HighlightOverlayWidget(Options options, QWidget* window)
    : QWidget(window), options_(std::move(options)) {
    setObjectName(QStringLiteral("highlightOverlay"));
    setGeometry(window->rect());
    if (options_.guide) {
        // The overlay becomes the guide's parent and so deletes it with itself. It also makes
        // guide coordinates equal window coordinates, as the overlay starts at the window's (0,
        // 0).
        options_.guide->setParent(this);
    }
    window->installEventFilter(this);
    placeGuide();
}

bool HighlightOverlayWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeGuide();
    }
    return QWidget::eventFilter(watched, event);
}

void HighlightOverlayWidget::placeGuide() {
    if (!options_.guide) {
        return;
    }
    const GuidePlacement placement = guidePlacement(options_.hole, size(), options_.position,
                                                    options_.align, options_.guideSpacing);
    for (const QString& line :
         guidePlacementLines(options_.hole, options_.position, options_.align, placement)) {
        printToConsole(line);
    }
    // A widget without a layout may hint (-1, -1); expanding to the minimum size keeps both
    // dimensions at 0 or more.
    const QSize guideSize = options_.guide->sizeHint().expandedTo(options_.guide->minimumSize());
    options_.guide->setGeometry(guideRect(placement, size(), guideSize).toRect());
}

void HighlightOverlayWidget::paintEvent(QPaintEvent*) {
    QPainterPath mask;
    mask.addRect(rect());
    QPainterPath hole;
    hole.addRoundedRect(options_.hole, options_.radius, options_.radius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hole is only left unpainted: the overlay still covers it, so a tap there reaches the
    // overlay and not the target.
    painter.fillPath(mask.subtracted(hole), options_.maskColor);
}

void HighlightOverlayWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    emit tapped();
}

void HighlightOverlayUtils::show(QWidget* context, GuideHorizontalAlign align,
                                 GuideVerticalPosition position, QWidget* guide, QWidget* target,
                                 qreal radius, qreal margin, qreal guideSpacing, QColor maskColor) {
    remove();
    // Owns the guide before the checks below, so an early return deletes it; release() hands it on
    // once the overlay is certain to be made.
    std::unique_ptr<QWidget> guideOwner(guide);
    if (!context || !target || !target->isVisible() || target->size().isEmpty()) {
        return;
    }
    QWidget* window = context->window();
    const QRectF targetRect(target->mapTo(window, QPoint(0, 0)), target->size());
    HighlightOverlayWidget::Options options{highlightHole(targetRect, margin),
                                            maskColor,
                                            radius,
                                            guideOwner.release(),
                                            position,
                                            align,
                                            guideSpacing};
    auto* overlay = new HighlightOverlayWidget(std::move(options), window);
    QObject::connect(overlay, &HighlightOverlayWidget::tapped, overlay,
                     &HighlightOverlayUtils::remove);
    overlay->show();
    overlay->raise();
    _overlayEntry = overlay;
}

QFuture<void> HighlightOverlayUtils::showDelayed(QWidget* context, QWidget* guide, QWidget* target,
                                                 qreal radius, DelayScheduler* scheduler) {
    using namespace std::chrono_literals;
    // QPromise cannot be copied, so sharing it keeps the lambda copyable. If the lambda is dropped
    // unrun, the promise's destructor cancels and finishes the future.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> done = promise->future();
    // The guide until the overlay takes it; a delay dropped unrun (its scheduler going first)
    // deletes it too.
    struct PendingGuide {
        QPointer<QWidget> guide;
        ~PendingGuide() { delete guide.data(); }
    };
    auto pending = std::make_shared<PendingGuide>();
    pending->guide = guide;
    // Scheduled on a context that outlives the page so that the future finishes either way.
    DelayScheduler& delays = scheduler ? *scheduler : DelayScheduler::system();
    delays.schedule(500ms, QCoreApplication::instance(),
                    [promise, pending, page = QPointer<QWidget>(context),
                     target = QPointer<QWidget>(target), radius] {
                        if (page) {
                            QWidget* taken = pending->guide.data();
                            // Cleared before the call because show now owns the guide; otherwise
                            // ~PendingGuide would delete it under the overlay. When the page is
                            // gone this is skipped and the guide dies with the lambda.
                            pending->guide = nullptr;
                            HighlightOverlayUtils::show(
                                page, GuideHorizontalAlign::center, GuideVerticalPosition::bottom,
                                taken, target, radius, 6, 10, QColor(0, 0, 0, 153));
                        }
                        promise->finish();
                    });
    return done;
}

void HighlightOverlayUtils::remove() {
    if (HighlightOverlayWidget* overlay = _overlayEntry) {
        _overlayEntry = nullptr;
        overlay->hide();
        // Deferred because a tap calls this from inside the overlay's own mouseReleaseEvent, which
        // must return before the object goes.
        overlay->deleteLater();
    }
}
