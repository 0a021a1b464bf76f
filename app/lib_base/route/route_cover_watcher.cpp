#include "lib_base/route/route_cover_watcher.h"

#include <QWidget>

#include "lib_base/route/navigator.h"

RouteCoverWatcher::RouteCoverWatcher(QWidget* page, RouteAware& subscriber)
    : QObject(page), page_(page), subscriber_(subscriber) {}

bool RouteCoverWatcher::follow() {
    if (route_) {
        return true;
    }
    Route* route = Route::of(page_);
    if (!route || !route->navigator()) {
        return false;
    }
    route_ = route;
    covered_ = isCovered();
    connection_ = connect(&NavigatorChanges::of(route->navigator()),
                          &NavigatorChanges::stackChanged, this, &RouteCoverWatcher::stackChanged);
    return true;
}

QStringList RouteCoverWatcher::routeNames() const {
    QStringList names;
    const Navigator* navigator = route_ ? route_->navigator() : nullptr;
    if (navigator) {
        for (const Route* route : navigator->routes()) {
            names.append(route->name());
        }
    }
    return names;
}

bool RouteCoverWatcher::isCovered() const {
    const Navigator* navigator = route_ ? route_->navigator() : nullptr;
    return navigator && navigator->currentRoute() != route_.data();
}

void RouteCoverWatcher::stackChanged(Navigator* changed) {
    if (!route_ || changed != route_->navigator()) {
        return;
    }
    const bool covered = isCovered();
    if (covered == covered_) {
        return;
    }
    covered_ = covered;
    covered ? subscriber_.didPushNext() : subscriber_.didPopNext();
}
