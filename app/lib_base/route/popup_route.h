#pragma once

#include <QRect>

#include "lib_base/route/navigator.h"
#include "lib_base/route/popup_layer.h"

// A route that is not opaque: the navigator keeps showing the topmost opaque page below it,
// which keeps its state, and lays this route's page over it on a barrier. Pushed, popped and
// observed like any route; its result comes through popped().
class PopupRoute : public Route {
    Q_OBJECT

public:
    // Takes ownership of `page`.
    PopupRoute(RouteSettings settings, QWidget* page, PopupRouteOptions options = {});

    bool opaque() const override { return false; }
    RouteOverlay* createOverlay(QWidget* navigator) override;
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
