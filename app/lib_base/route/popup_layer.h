#pragma once

#include <chrono>
#include <functional>

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "lib_base/route/navigator.h"

class QVariantAnimation;

// How a pop-up route comes in and goes out.
enum class PopupTransition { fade, slideFromBottom, none };

struct PopupRouteOptions {
    // Where the page lies in the navigator's area; by default its size hint, centred.
    using Placement = std::function<QRect(const QRect& area, const QWidget& page)>;

    QColor barrierColor = Qt::transparent;
    // Whether a tap on the barrier (outside the page) pops the route without a result.
    bool barrierDismissible = false;
    PopupTransition transition = PopupTransition::fade;
    std::chrono::milliseconds transitionDuration{200};
    std::chrono::milliseconds reverseTransitionDuration{200};
    Placement placement;
};

// The barrier and page of one pop-up route on its navigator: covers the navigator, paints the
// barrier colour and places the route's page; a tap on the barrier outside the page is reported.
class PopupLayer : public RouteOverlay {
    Q_OBJECT

public:
    // `options.placement` is set.
    PopupLayer(Route* route, PopupRouteOptions options, QWidget* navigator);

    void enter() override;
    void leave(std::function<void()> done) override;
    void place() override;
    qreal progress() const { return progress_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void animateTo(qreal end, int durationMs, std::function<void()> done);
    void setProgress(qreal progress);
    bool onBarrier(const QPointF& position) const;

    PopupRouteOptions options_;
    QPointer<QWidget> page_;
    QPointer<QVariantAnimation> animation_;
    qreal progress_ = 0;
    bool pressedOnBarrier_ = false;
};
