#include "platform/screen_metrics.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace host::platform {

namespace {

constexpr int kBaseDpi = 96;

QRect physicalGeometry(const QScreen& screen) {
    const qreal ratio = screen.devicePixelRatio();
    const QRect logical = screen.geometry();
    return {(QPointF(logical.topLeft()) * ratio).toPoint(),
            (QSizeF(logical.size()) * ratio).toSize()};
}

// Manhattan distance from a point to a rectangle; 0 inside it.
int distanceToRect(QPoint point, const QRect& rect) {
    const int dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const int dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx + dy;
}

const QScreen* screenNearest(QPoint physicalPoint) {
    const QScreen* nearest = QGuiApplication::primaryScreen();
    int nearestDistance = std::numeric_limits<int>::max();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const int distance = distanceToRect(physicalPoint, physicalGeometry(*screen));
        if (distance < nearestDistance) {
            nearest = screen;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace

QSize QtScreenMetrics::primaryScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? physicalGeometry(*screen).size() : QSize();
}

ScreenScale QtScreenMetrics::scaleNearest(QPoint physicalPoint) const {
    const QScreen* screen = screenNearest(physicalPoint);
    if (!screen) {
        return {};
    }
    const qreal ratio = screen->devicePixelRatio();
    return {qRound(kBaseDpi * ratio), ratio};
}

}  // namespace host::platform
