#pragma once

#include <chrono>
#include <functional>

#include <QColor>
#include <QRect>

#include "new/route/navigator.h"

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

// A route that is not opaque: the navigator keeps showing the topmost opaque page below it,
// which keeps its state, and lays this route's page over it on a barrier. Pushed, popped and
// observed like any route; its result comes through popped().
class PopupRoute : public Route {
    Q_OBJECT

public:
    // Takes ownership of `page`.
    PopupRoute(RouteSettings settings, QWidget* page, PopupRouteOptions options = {});

    bool opaque() const override { return false; }
    const PopupRouteOptions& options() const { return options_; }

    // `page` placed by `alignment` in `area`; stretched across it along the flagged axes, else
    // at its size hint (limited to the area).
    static QRect alignedRect(const QRect& area, const QWidget& page, Qt::Alignment alignment,
                             bool fillWidth = false, bool fillHeight = false);
    static PopupRouteOptions::Placement aligned(Qt::Alignment alignment, bool fillWidth = false,
                                                bool fillHeight = false);

private:
    PopupRouteOptions options_;
};
