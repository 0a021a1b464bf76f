#include "lib_base/route/popup_route.h"

#include <algorithm>

#include <QWidget>

PopupRoute::PopupRoute(RouteSettings settings, QWidget* page, PopupRouteOptions options)
    : Route(std::move(settings), page), options_(std::move(options)) {}

RouteOverlay* PopupRoute::createOverlay(QWidget* navigator) {
    PopupRouteOptions options = options_;
    if (!options.placement) {
        options.placement = aligned(Qt::AlignCenter);
    }
    return new PopupLayer(this, std::move(options), navigator);
}

QRect PopupRoute::alignedRect(const QRect& area, const QWidget& page, Qt::Alignment alignment,
                              bool fillWidth, bool fillHeight) {
    // The page's own bounds win over its hints: a fixed-size page keeps its size once placed, so
    // it is centred by that size.
    const QSize hint = page.sizeHint()
                           .boundedTo(page.maximumSize())
                           .expandedTo(page.minimumSize())
                           .boundedTo(area.size());
    const int width = fillWidth ? area.width() : std::max(0, hint.width());
    int height = fillHeight ? area.height() : std::max(0, hint.height());
    if (!fillHeight && page.hasHeightForWidth()) {
        const int wrapped = std::max(page.minimumHeight(),
                                     std::min(page.maximumHeight(), page.heightForWidth(width)));
        height = std::min(area.height(), wrapped);
    }
    int left = area.left() + (area.width() - width) / 2;
    if (alignment & Qt::AlignLeft) {
        left = area.left();
    } else if (alignment & Qt::AlignRight) {
        left = area.right() + 1 - width;
    }
    int top = area.top() + (area.height() - height) / 2;
    if (alignment & Qt::AlignTop) {
        top = area.top();
    } else if (alignment & Qt::AlignBottom) {
        top = area.bottom() + 1 - height;
    }
    return {left, top, width, height};
}

PopupRouteOptions::Placement PopupRoute::aligned(Qt::Alignment alignment, bool fillWidth,
                                                 bool fillHeight) {
    return [=](const QRect& area, const QWidget& page) {
        return alignedRect(area, page, alignment, fillWidth, fillHeight);
    };
}
